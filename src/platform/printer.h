#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QWidget;

// The printer as the report uses it: a printer dialog, images of windows,
// lines of text, and the end of the document.
class ReportPrinter {
public:
    virtual ~ReportPrinter() = default;
    // The document's name: the job name in the print queue, the title of a
    // PDF. Set before choose().
    virtual void set_document_name(const QString& name) = 0;
    // The printer dialog; false when the user cancels it.
    virtual bool choose(QWidget* parent) = 0;
    virtual void print_image(const QImage& image) = 0;
    // One line from the left margin; a new page when the page is full.
    virtual void print_line(const QString& line) = 0;
    // Finishes the document; false with a reason when it could not be made.
    virtual bool end_document(QString& error) = 0;
};

// Prints through Qt's print dialog and QPrinter: the system's printers, or
// a PDF file. Text lines are in a fixed-pitch font sized so that 118
// characters fill the page width; images are scaled to the page width.
// Given a file name, it writes that PDF without asking.
std::unique_ptr<ReportPrinter> make_qt_printer(const QString& pdf_file = QString());

// For tests: keeps what was printed.
class RecordingPrinter : public ReportPrinter {
public:
    bool accept = true;       // the answer of the printer dialog
    bool fail = false;        // end_document fails
    int dialogs = 0;
    std::vector<QImage> images;
    QStringList lines;
    bool ended = false;
    QString document_name;

    void set_document_name(const QString& name) override { document_name = name; }
    bool choose(QWidget*) override
    {
        ++dialogs;
        return accept;
    }
    void print_image(const QImage& image) override { images.push_back(image); }
    void print_line(const QString& line) override { lines << line; }
    bool end_document(QString& error) override
    {
        ended = true;
        if (fail) error = QStringLiteral("the printer refused the job");
        return !fail;
    }
};
