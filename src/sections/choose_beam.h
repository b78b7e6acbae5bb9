#pragma once

#include <QDialog>
#include <QPointer>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct AppContext;
class BeamProp;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QWidget;

// The section catalogue ("beams.lst" by default): a text file in the
// system's field syntax that lists standard sections under five headings,
// one tab of the chooser each. Under a heading come records of six fields
// (name, Ixx, cx, Iyy, cy, unit code "E" or "M") until a record with an
// empty name or the end of the file; fields outside a section that are not
// headings are skipped, which is how the file carries its instructions.
//
// The tables keep every field as the text read; numbers are read only when
// a value is shown or used. They are 1-based by row like the model's
// tables: row 0 is never used, and the last row always stays empty, because
// a tab's list ends at its first empty row.
inline constexpr int catalogue_tabs = 5;
inline constexpr int catalogue_rows = 500;
inline constexpr int catalogue_records = catalogue_rows - 1;

struct SectionTables {
    using Table = std::array<std::array<std::string, catalogue_rows + 1>, catalogue_tabs>;
    Table section_name, section_ixx, section_cx, section_iyy, section_cy, section_units;

    // The records of tab k: rows 1, 2, ... up to the first empty name.
    int record_count(int k) const noexcept;
};

// What a reading dropped. Neither is an error of the format, so the
// chooser shows no message; the tables simply do not hold these records.
struct CatalogueRead {
    // A record cut short by the end of the file, left out of its tab.
    bool incomplete_record = false;
    // Records of sections longer than a tab holds: read past, not stored.
    int records_beyond_capacity = 0;
};

// The tab a heading field opens (0 to 4), or -1: exact text, case and
// blanks included.
int catalogue_heading_tab(std::string_view field) noexcept;

// Reads a whole catalogue into emptied tables. A heading met again fills
// its tab afresh from the first row.
CatalogueRead read_beam_catalogue(std::string_view text, SectionTables& tables);

// "Choose Standard Cross-Section": lists the catalogue's sections on five
// tabs and shows the selected one's I and c about both axes in the units
// in force; "Use X-X Values" and "Use Y-Y Values" copy one pair into the
// beam-properties dialog's boxes (nothing reaches the model until its
// Continue). Values show 6 significant figures while the dialog is open;
// the user's setting comes back however it closes.
class choose_beam : public QDialog {
    Q_OBJECT
public:
    choose_beam(AppContext& context, BeamProp* owner);
    ~choose_beam() override;

    void done(int result) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void Form_Load();
    void values_Click(int Index);
    void EngTab_Click(int PreviousTab);
    void acceptx_Click();
    void accepty_Click();
    void Cancel_Click();

private:
    bool read_beam_file();
    void show_record(int k, int row);
    void use_pair(QLineEdit* inertia, QLineEdit* fiber, const QString& axis);
    void place_shared_boxes();
    void restore_sig_figs();

    AppContext& ctx_;
    QPointer<BeamProp> owner_;
    std::unique_ptr<SectionTables> tables_;
    int16_t saved_sig_figs = 0;
    bool sig_figs_restored_ = false;

    QTabWidget* EngTab = nullptr;
    std::array<QWidget*, catalogue_tabs> pages_{};
    std::array<QListWidget*, catalogue_tabs> values{};
    std::array<QLineEdit*, 2> moi{};
    std::array<QLineEdit*, 2> distc{};
    QWidget* engframe = nullptr;
    QWidget* metframe = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* acceptx = nullptr;
    QPushButton* accepty = nullptr;
};
