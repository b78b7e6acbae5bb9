#include "sections/choose_beam.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <cmath>

#include "loading/app_context.h"
#include "loading/box_number.h"
#include "loading/layout.h"
#include "model/model.h"
#include "model/numtext.h"
#include "model/sigfigs.h"
#include "platform/file_io.h"
#include "platform/focus.h"
#include "platform/prompts.h"
#include "sections/BeamProp.h"

// --- The catalogue reader ---------------------------------------------------

int SectionTables::record_count(int k) const noexcept
{
    if (k < 0 || k >= catalogue_tabs) return 0;
    int n = 0;
    while (n + 1 <= catalogue_rows && !section_name[k][n + 1].empty()) ++n;
    return n;
}

int catalogue_heading_tab(std::string_view field) noexcept
{
    static constexpr std::array<std::string_view, catalogue_tabs> headings{"W BEAMS", "S BEAMS", "CHANNEL", "ANGLE",
                                                                           "USER-DEFINED"};
    for (int k = 0; k < catalogue_tabs; ++k)
        if (field == headings[k]) return k;
    return -1;
}

namespace {

// Fields of the system's text files, one after another. A comma or a line
// end (CR LF, and LF or CR alone, as files edited elsewhere have them) ends
// a field; leading blanks are skipped; a quoted field runs to its closing
// quote and whatever follows it up to the field's end is dropped. A comma
// ending the file still has an (empty) field after it.
class FieldReader {
public:
    explicit FieldReader(std::string_view text) : text_(text)
    {
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3; // a byte-order mark from an editor
    }

    bool at_end() const noexcept { return pos_ >= text_.size() && !after_comma_; }

    std::string next()
    {
        after_comma_ = false;
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
        std::string field;
        if (pos_ < text_.size() && text_[pos_] == '"') {
            ++pos_;
            while (pos_ < text_.size() && text_[pos_] != '"' && !line_end(text_[pos_])) field += text_[pos_++];
            if (pos_ < text_.size() && text_[pos_] == '"') ++pos_;
            while (pos_ < text_.size() && text_[pos_] != ',' && !line_end(text_[pos_])) ++pos_;
        } else {
            while (pos_ < text_.size() && text_[pos_] != ',' && !line_end(text_[pos_])) field += text_[pos_++];
        }
        if (pos_ < text_.size()) {
            if (text_[pos_] == ',') {
                ++pos_;
                after_comma_ = true;
            } else {
                if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
                ++pos_;
            }
        }
        return field;
    }

private:
    static bool line_end(char c) noexcept { return c == '\r' || c == '\n'; }

    std::string_view text_;
    std::size_t pos_ = 0;
    bool after_comma_ = false;
};

// A full catalogue (five tabs of 499 records) with its instructions is a
// few hundred kilobytes; a larger file is not one.
constexpr qint64 largest_catalogue = 1 << 20;

void clear_tab(SectionTables& t, int k)
{
    for (SectionTables::Table* table : {&t.section_name, &t.section_ixx, &t.section_cx, &t.section_iyy, &t.section_cy,
                                        &t.section_units})
        for (std::string& s : (*table)[k]) s.clear();
}

} // namespace

CatalogueRead read_beam_catalogue(std::string_view text, SectionTables& t)
{
    CatalogueRead result;
    for (int k = 0; k < catalogue_tabs; ++k) clear_tab(t, k);
    FieldReader in(text);
    while (!in.at_end()) {
        const int k = catalogue_heading_tab(in.next());
        if (k < 0) continue; // instructions for the user
        // Met again, a heading fills its tab afresh: no record of the
        // earlier section is left below the new ones.
        clear_tab(t, k);
        int row = 0;
        while (!in.at_end()) {
            std::string name = in.next();
            if (name.empty()) break; // the section's end
            std::array<std::string, 5> values;
            bool complete = true;
            for (std::string& v : values) {
                if (in.at_end()) {
                    complete = false;
                    break;
                }
                v = in.next();
            }
            if (!complete) {
                result.incomplete_record = true;
                break;
            }
            // Past the tab's capacity the records are still read, so that
            // the section's end and any later heading are found.
            if (row == catalogue_records) {
                ++result.records_beyond_capacity;
                continue;
            }
            ++row;
            t.section_name[k][row] = std::move(name);
            t.section_ixx[k][row] = std::move(values[0]);
            t.section_cx[k][row] = std::move(values[1]);
            t.section_iyy[k][row] = std::move(values[2]);
            t.section_cy[k][row] = std::move(values[3]);
            t.section_units[k][row] = std::move(values[4]);
        }
    }
    return result;
}

// --- The section pictures ---------------------------------------------------

namespace {

enum class Shape { wide_flange, s_beam, channel, angle };

constexpr int picture_width = 75;
constexpr int picture_height = 136;

// The outlines in pixels of the 75 x 136 picture, on whole pixels so that
// the edges come out sharp. S and channel flanges taper towards their
// toes, as rolled; the angle is drawn long leg up.
QPolygonF outline(Shape shape)
{
    switch (shape) {
    case Shape::wide_flange:
        return QPolygonF({{13, 20}, {61, 20}, {61, 28}, {40, 28}, {40, 108}, {61, 108}, {61, 116}, {13, 116},
                          {13, 108}, {35, 108}, {35, 28}, {13, 28}});
    case Shape::s_beam:
        return QPolygonF({{20, 20}, {54, 20}, {54, 24}, {40, 29}, {40, 107}, {54, 112}, {54, 116}, {20, 116},
                          {20, 112}, {35, 107}, {35, 29}, {20, 24}});
    case Shape::channel:
        return QPolygonF({{19, 20}, {56, 20}, {56, 24}, {24, 30}, {24, 106}, {56, 112}, {56, 116}, {19, 116}});
    case Shape::angle:
        return QPolygonF({{14, 26}, {23, 26}, {23, 101}, {68, 101}, {68, 110}, {14, 110}});
    }
    return {};
}

// The centroid of a simple polygon, where the axes cross.
QPointF centroid(const QPolygonF& p)
{
    double a = 0, x = 0, y = 0;
    for (int i = 0; i < p.size(); ++i) {
        const QPointF& p0 = p[i];
        const QPointF& p1 = p[(i + 1) % p.size()];
        const double cross = p0.x() * p1.y() - p1.x() * p0.y();
        a += cross;
        x += (p0.x() + p1.x()) * cross;
        y += (p0.y() + p1.y()) * cross;
    }
    return a == 0 ? QPointF() : QPointF(x / (3 * a), y / (3 * a));
}

QPixmap section_picture(Shape shape)
{
    QPixmap pixmap(picture_width, picture_height);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(160, 160, 160), 1));
    p.drawRect(QRectF(0.5, 0.5, picture_width - 1, picture_height - 1));

    // Lines one pixel wide are sharp along pixel centres.
    const QPolygonF body = outline(shape).translated(0.5, 0.5);
    p.setPen(QPen(QColor(40, 40, 40), 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(QColor(150, 160, 175));
    p.drawPolygon(body);

    const QPointF centre = centroid(outline(shape));
    const QPointF c(std::floor(centre.x()) + 0.5, std::floor(centre.y()) + 0.5);
    QPen axis(QColor(190, 0, 0), 1);
    axis.setDashPattern({8, 3, 2, 3});
    p.setPen(axis);
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(10, c.y()), QPointF(picture_width - 10, c.y()));
    p.drawLine(QPointF(c.x(), 13), QPointF(c.x(), picture_height - 13));

    QFont f = p.font();
    f.setPixelSize(10);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(190, 0, 0));
    auto letter = [&p](const QPointF& at, const char* text) {
        p.drawText(QRectF(at.x() - 6, at.y() - 6, 12, 12), Qt::AlignCenter, QString::fromLatin1(text));
    };
    letter({5, c.y()}, "X");
    letter({picture_width - 5.0, c.y()}, "X");
    letter({c.x(), 6.5}, "Y");
    letter({c.x(), picture_height - 6.5}, "Y");
    return pixmap;
}

// --- The dialog's places, in twips ------------------------------------------

constexpr int dialog_width = 9240;
constexpr int dialog_height = 5580;

// Inside each tab page.
constexpr double list_left = 150, list_top = 150, list_width = 2400, list_height = 4050;
constexpr double picture_left = 2730, picture_top = 150;
constexpr double column_left = 4125, column_width = 4425;
constexpr double head_x_left = 4350, head_y_left = 5850, head_width = 1275;
constexpr double inertia_top = 120, fiber_top = 1320;
constexpr double box_offset = 630, box_height = 315;
constexpr double units_left = 7275, units_width = 1350;

const std::array<const char*, catalogue_tabs> tab_captions{"Wide Flange (W) Beams", "S Beams", "Channel", "Angle",
                                                          "User-Defined"};

const std::array<const char*, catalogue_tabs> note_names{"Label35", "Label36", "Label37", "Label38", "Label39"};

const std::array<const char*, catalogue_tabs> notes{
    "A beam listed as W36 X 300 has a nominal depth of 36 inches and weighs 300 lb/ft.",
    "A beam listed as S24 X 100 has a nominal depth of 24 inches and weighs 100 lb/ft.",
    "A beam listed as C15 X 50 has a nominal depth of 15 inches and weighs 50 lb/ft.",
    "A beam listed as L8 X 6 X 1 has one leg 8 inches long, the other leg 6 inches long and thickness of 1 inch.",
    "Refer to file \"beams.lst\" for instructions on how to enter beams in this list."};

QLabel* text_label(QWidget* parent, const QString& text, double left, double top, double width, double height,
                   Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(twips_rect(left, top, width, height));
    l->setAlignment(align);
    return l;
}

void separator(QWidget* parent, double top)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(twips_rect(column_left, top, column_width, 30));
}

// The headings of one group (I or c): its title, a line, the column heads.
void value_heads(QWidget* page, const QString& title, double top)
{
    text_label(page, title, column_left, top, column_width, 240, Qt::AlignCenter);
    separator(page, top + 270);
    text_label(page, QStringLiteral("X-X"), head_x_left, top + 360, head_width, 240, Qt::AlignCenter);
    text_label(page, QStringLiteral("Y-Y"), head_y_left, top + 360, head_width, 240, Qt::AlignCenter);
}

// Unit conversions of the catalogue's records.
constexpr double mm_per_inch = 25.4;
constexpr double metres_per_inch = 0.0254;
constexpr double inches_per_metre = 39.3700787401575;

} // namespace

// --- The dialog -------------------------------------------------------------

choose_beam::choose_beam(AppContext& context, BeamProp* owner)
    : QDialog(owner), ctx_(context), owner_(owner), tables_(std::make_unique<SectionTables>())
{
    setObjectName(QStringLiteral("choose_beam"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Choose Standard Cross-Section"));
    setFont(dialog_font());
    setFixedSize(px_int(dialog_width), px_int(dialog_height));

    EngTab = place(new QTabWidget(this), "EngTab", 120, 120, 9000, 4770);
    const std::array<Shape, 4> shapes{Shape::wide_flange, Shape::s_beam, Shape::channel, Shape::angle};
    for (int k = 0; k < catalogue_tabs; ++k) {
        auto* page = new QWidget;
        pages_[k] = page;
        values[k] = place(new QListWidget(page), qPrintable(QStringLiteral("values(%1)").arg(k)), list_left, list_top,
                          list_width, list_height);
        values[k]->setSelectionMode(QAbstractItemView::SingleSelection);
        if (k < 4) {
            auto* picture = place(new QLabel(page), qPrintable(QStringLiteral("picture(%1)").arg(k)), picture_left,
                                  picture_top, picture_width * twips_per_pixel, picture_height * twips_per_pixel);
            picture->setPixmap(section_picture(shapes[k]));
        }
        value_heads(page, QStringLiteral("Moments of Inertia"), inertia_top);
        value_heads(page, QStringLiteral("Distance From N.A. to Farthest Fiber"), fiber_top);
        QLabel* note = text_label(page, QString::fromLatin1(notes[k]), column_left, 2640, column_width, 1050,
                                  Qt::AlignLeft | Qt::AlignTop);
        note->setObjectName(QString::fromLatin1(note_names[k]));
        note->setWordWrap(true);
        EngTab->addTab(page, QString::fromLatin1(tab_captions[k]));
    }

    // The four boxes and the unit frames belong to no tab: they lie over the
    // tab control, under the column heads (placed once the pages have their
    // places, place_shared_boxes).
    moi[0] = place(new QLineEdit(this), "moi(0)", 0, 0, head_width, box_height);
    moi[1] = place(new QLineEdit(this), "moi(1)", 0, 0, head_width, box_height);
    distc[0] = place(new QLineEdit(this), "distc(0)", 0, 0, head_width, box_height);
    distc[1] = place(new QLineEdit(this), "distc(1)", 0, 0, head_width, box_height);
    const double units_height = fiber_top - inertia_top + box_height;
    engframe = place(new QWidget(this), "engframe", 0, 0, units_width, units_height);
    place(new QLabel(QStringLiteral("in^4"), engframe), "Label34", 60, 30, units_width - 60, 255);
    place(new QLabel(QStringLiteral("in"), engframe), "Label33", 60, fiber_top - inertia_top + 30, units_width - 60, 255);
    metframe = place(new QWidget(this), "metframe", 0, 0, units_width, units_height);
    place(new QLabel(QStringLiteral("10^6  mm^4"), metframe), "Label31", 60, 30, units_width - 60, 255);
    place(new QLabel(QStringLiteral("mm"), metframe), "Label32", 60, fiber_top - inertia_top + 30, units_width - 60, 255);

    Cancel = place(new QPushButton(QStringLiteral("Cancel"), this), "Cancel", 1680, 5040, 1800, 375);
    acceptx = place(new QPushButton(QStringLiteral("Use X-X Values"), this), "acceptx", 3720, 5040, 1800, 375);
    accepty = place(new QPushButton(QStringLiteral("Use Y-Y Values"), this), "accepty", 5760, 5040, 1800, 375);
    for (QPushButton* b : {Cancel, acceptx, accepty}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(Cancel, &QPushButton::clicked, this, &choose_beam::Cancel_Click);
    connect(acceptx, &QPushButton::clicked, this, &choose_beam::acceptx_Click);
    connect(accepty, &QPushButton::clicked, this, &choose_beam::accepty_Click);
    for (int k = 0; k < catalogue_tabs; ++k) {
        connect(values[k], &QListWidget::itemSelectionChanged, this, [this, k] { values_Click(k); });
        // Clicking the selected entry again shows it again, over any edits.
        connect(values[k], &QListWidget::itemClicked, this, [this, k] { values_Click(k); });
    }

    if (owner) move(owner->geometry().center() - QPoint(width() / 2, height() / 2));
    place_shared_boxes();
    Form_Load();
    // Two choices of equal weight: Enter presses the one it is on.
    enter_presses(this);
    // Connected after the lists are filled: the opening shows tab 0 with
    // nothing selected and the boxes empty.
    connect(EngTab, &QTabWidget::currentChanged, this, [this](int) { EngTab_Click(0); });
}

choose_beam::~choose_beam() { restore_sig_figs(); }

void choose_beam::Form_Load()
{
    Model& m = ctx_.model;
    saved_sig_figs = m.display_sig_figs;
    m.display_sig_figs = 6;
    engframe->setVisible(!m.metric);
    metframe->setVisible(m.metric);
    read_beam_file();
    for (int k = 0; k < catalogue_tabs; ++k)
        for (int row = 1; row <= catalogue_rows && !tables_->section_name[k][row].empty(); ++row)
            values[k]->addItem(QString::fromStdString(tables_->section_name[k][row]));
}

bool choose_beam::read_beam_file()
{
    Model& m = ctx_.model;
    for (;;) {
        QByteArray bytes;
        if (read_file(QString::fromStdString(m.pref_beam_def_file), largest_catalogue, bytes) == ReadStatus::ok) {
            read_beam_catalogue(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), *tables_);
            return true;
        }
        ctx_.prompts.message(QStringLiteral("File not found."));
        QString answer;
        for (;;) {
            answer = ctx_.prompts.input(
                QStringLiteral("Enter full path to beam definition file.  Include filename in path.  "
                               "Example: 'C:\\Program Files\\Spanlox\\beams.lst'"));
            // The path becomes a preference: it must survive the next start.
            if (storable_in_text_file(answer)) break;
            ctx_.prompts.message(unstorable_message(QStringLiteral("beam definition file path")));
        }
        m.pref_beam_def_file = answer.toStdString();
        if (answer.isEmpty()) return false;
    }
}

void choose_beam::place_shared_boxes()
{
    // Where the pages lie in the dialog is known once the tab control has
    // laid them out; before that the tab control's own corner stands in.
    const QPoint origin = EngTab->isVisible() ? pages_[0]->mapTo(this, QPoint(0, 0)) : EngTab->pos();
    auto put = [&origin](QWidget* w, double left, double top) {
        w->move(origin + twips_rect(left, top, 0, 0).topLeft());
    };
    put(moi[0], head_x_left, inertia_top + box_offset);
    put(moi[1], head_y_left, inertia_top + box_offset);
    put(distc[0], head_x_left, fiber_top + box_offset);
    put(distc[1], head_y_left, fiber_top + box_offset);
    put(engframe, units_left, inertia_top + box_offset);
    put(metframe, units_left, inertia_top + box_offset);
}

void choose_beam::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    place_shared_boxes();
}

void choose_beam::values_Click(int Index)
{
    if (Index < 0 || Index >= catalogue_tabs) return;
    const QList<QListWidgetItem*> selected = values[Index]->selectedItems();
    if (selected.isEmpty()) return;
    show_record(Index, values[Index]->row(selected.first()) + 1);
}

void choose_beam::EngTab_Click(int /*PreviousTab*/)
{
    const int k = EngTab->currentIndex();
    if (k < 0 || k >= catalogue_tabs) return;
    const QList<QListWidgetItem*> selected = values[k]->selectedItems();
    if (selected.isEmpty()) {
        for (QLineEdit* box : {moi[0], moi[1], distc[0], distc[1]}) box->clear();
        return;
    }
    show_record(k, values[k]->row(selected.first()) + 1);
}

void choose_beam::show_record(int k, int row)
{
    if (row < 1 || row > catalogue_rows) return;
    const SectionTables& t = *tables_;
    const std::string& u = t.section_units[k][row];
    const bool metric = ctx_.model.metric;
    if ((u == "E" && !metric) || (u == "M" && metric)) {
        moi[0]->setText(QString::fromStdString(t.section_ixx[k][row]));
        moi[1]->setText(QString::fromStdString(t.section_iyy[k][row]));
        distc[0]->setText(QString::fromStdString(t.section_cx[k][row]));
        distc[1]->setText(QString::fromStdString(t.section_cy[k][row]));
        return;
    }
    double inertia_factor = 0, length_factor = 0;
    if (u == "E") {
        inertia_factor = std::pow(mm_per_inch, 4) / 1e6; // in^4 to 10^6 mm^4
        length_factor = metres_per_inch * 1000;          // in to mm
    } else if (u == "M") {
        inertia_factor = 1e6 * std::pow(inches_per_metre / 1000, 4); // 10^6 mm^4 to in^4
        length_factor = inches_per_metre / 1000;                     // mm to in
    } else {
        return; // a code the catalogue does not know: nothing to show
    }
    // A value that is not a number shows as an empty box.
    const Model& m = ctx_.model;
    auto converted = [&m](const std::string& text, double factor) {
        double v = 0;
        if (!parse_number(text, v)) return QString();
        const double r = v * factor;
        return std::isfinite(r) ? QString::fromStdString(display_text(m, r)) : QString();
    };
    moi[0]->setText(converted(t.section_ixx[k][row], inertia_factor));
    moi[1]->setText(converted(t.section_iyy[k][row], inertia_factor));
    distc[0]->setText(converted(t.section_cx[k][row], length_factor));
    distc[1]->setText(converted(t.section_cy[k][row], length_factor));
}

void choose_beam::use_pair(QLineEdit* inertia, QLineEdit* fiber, const QString& axis)
{
    Prompts& p = ctx_.prompts;
    if (inertia->text().trimmed().isEmpty() || fiber->text().trimmed().isEmpty()) {
        p.message(QStringLiteral("Empty values.  Choose a section or type its values before using."));
        return;
    }
    double i = 0, c = 0;
    if (!parse_number(inertia->text().toStdString(), i) || !parse_number(fiber->text().toStdString(), c)) {
        p.message(QStringLiteral("The %1 values must be numbers.").arg(axis));
        return;
    }
    QString inertia_text = inertia->text();
    if (ctx_.model.metric) {
        // 10^6 mm^4 to mm^4, as the beam properties show it.
        const BoxField mm4_field{QStringLiteral("%1 moment of inertia").arg(axis), Conversion::times(1e6)};
        double mm4 = 0;
        if (!read_box_number(p, inertia->text(), mm4_field, QString(), mm4)) return;
        inertia_text = QString::fromStdString(number_text(mm4));
    }
    if (owner_) {
        owner_->inertia_box()->setText(inertia_text);
        owner_->fiber_box()->setText(fiber->text());
    }
    close();
}

void choose_beam::acceptx_Click() { use_pair(moi[0], distc[0], QStringLiteral("X-X")); }

void choose_beam::accepty_Click() { use_pair(moi[1], distc[1], QStringLiteral("Y-Y")); }

void choose_beam::Cancel_Click() { close(); }

void choose_beam::restore_sig_figs()
{
    if (sig_figs_restored_) return;
    sig_figs_restored_ = true;
    ctx_.model.display_sig_figs = saved_sig_figs;
}

// Every way out passes one of these three (Escape and accept() through
// done(); close() and the close box through closeEvent(); BeamProp's end
// through the destructor), so the user's setting comes back once, whichever.
void choose_beam::done(int result)
{
    restore_sig_figs();
    QDialog::done(result);
}

void choose_beam::closeEvent(QCloseEvent* event)
{
    restore_sig_figs();
    QDialog::closeEvent(event);
}
