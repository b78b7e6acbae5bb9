#pragma once

#include <QDialog>

struct AppContext;
class QLineEdit;

// "Maximum Values": the largest bending moment, bending stress,
// deflection and slope of the last calculation, each with its location.
class maxvalues : public QDialog {
    Q_OBJECT
public:
    explicit maxvalues(AppContext& context, QWidget* parent = nullptr);
    // False (after its message) when there are no results to show.
    bool has_results() const { return has_results_; }

private slots:
    void Form_Load();
    void Command1_Click();

private:
    AppContext& ctx_;
    QLineEdit* maxmo = nullptr;
    QLineEdit* maxstr = nullptr;
    QLineEdit* maxdef = nullptr;
    QLineEdit* maxslope = nullptr;
    QLineEdit* locmaxmo = nullptr;
    QLineEdit* locmaxstr = nullptr;
    QLineEdit* locmaxdef = nullptr;
    QLineEdit* locmaxslope = nullptr;
    bool has_results_ = false;
};
