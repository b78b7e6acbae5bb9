/*
 * Lays out text lines and images on pages through one painter that stays open from the first print
 * call until end_document. That first call starts the job and measures the font, so the document
 * name and the dialog's choices must be in place by then. A vertical position in device pixels
 * runs down the page, and what does not fit below it goes to a new page.
 */
#include "platform/printer.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace {

class QtPrinter : public ReportPrinter {
public:
    explicit QtPrinter(const QString& pdf) : printer_(QPrinter::HighResolution), pdf_(pdf)
    {
        if (!pdf_.isEmpty()) {
            printer_.setOutputFormat(QPrinter::PdfFormat);
            printer_.setOutputFileName(pdf_);
        }
    }

    void set_document_name(const QString& name) override { printer_.setDocName(name); }

    bool choose(QWidget* parent) override
    {
        if (!pdf_.isEmpty()) return true;
        QPrintDialog dialog(&printer_, parent);
        return dialog.exec() == QDialog::Accepted;
    }

    void print_image(const QImage& image) override
    {
        if (!start()) return;
        const QRectF page = printer_.pageLayout().paintRectPixels(printer_.resolution());
        // An image 1200 wide on a page 4800 wide gets scale 4, so a height of 900 becomes 3600.
        // The max keeps an empty image from dividing by zero.
        const double scale = page.width() / std::max(1, image.width());
        const double height = image.height() * scale;
        // At the top of a page an image is drawn even when it is too tall, since a new page would
        // offer no more room.
        if (y_ > 0 && y_ + height > page.height()) new_page();
        painter_.drawImage(QRectF(0, y_, page.width(), height), image);
        y_ += height + line_height_;
    }

    void print_line(const QString& line) override
    {
        if (!start()) return;
        const QRectF page = printer_.pageLayout().paintRectPixels(printer_.resolution());
        if (y_ + line_height_ > page.height()) new_page();
        // drawText places the baseline, so the ascent is added to keep the line's top at y_.
        painter_.drawText(QPointF(0, y_ + ascent_), line);
        y_ += line_height_;
    }

    bool end_document(QString& error) override
    {
        if (!start()) {
            error = QStringLiteral("the printer could not be opened");
            return false;
        }
        if (!painter_.end()) {
            error = QStringLiteral("the document could not be finished");
            return false;
        }
        if (printer_.printerState() == QPrinter::Error || printer_.printerState() == QPrinter::Aborted) {
            error = QStringLiteral("the printer reported an error");
            return false;
        }
        return true;
    }

private:
    bool start()
    {
        // The start is tried once: after a failed begin the painter stays inactive, so later print
        // calls do nothing and end_document reports the failure.
        if (started_) return painter_.isActive();
        started_ = true;
        if (!painter_.begin(&printer_)) return false;
        // A fixed-pitch font whose 118 characters fill the page width.
        QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSizeF(10);
        const double width = QFontMetricsF(font, &printer_).horizontalAdvance(QString(118, QLatin1Char('-')));
        const QRectF page = printer_.pageLayout().paintRectPixels(printer_.resolution());
        // Width grows in proportion to size: if 118 characters take 4000 pixels at 10 points and
        // the page has 4800, the result is 11.88 points, with 0.99 leaving a small margin.
        font.setPointSizeF(10 * page.width() / width * 0.99);
        painter_.setFont(font);
        const QFontMetricsF metrics(font, &printer_);
        line_height_ = metrics.lineSpacing();
        ascent_ = metrics.ascent();
        return true;
    }
    void new_page()
    {
        printer_.newPage();
        y_ = 0;
    }

    QPrinter printer_;
    QString pdf_;
    // Declared after printer_, so it is destroyed first, while the device it paints on still
    // exists.
    QPainter painter_;
    bool started_ = false;
    double y_ = 0;
    double line_height_ = 0;
    double ascent_ = 0;
};

} // namespace

std::unique_ptr<ReportPrinter> make_qt_printer(const QString& pdf_file)
{
    return std::make_unique<QtPrinter>(pdf_file);
}
