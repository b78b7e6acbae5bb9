#pragma once

#include "loading/feature_dialog.h"

class QGroupBox;

// "Add Support": adds a simple or a cantilever (fixed) support, or moves a
// simple one. No two supports stand at one place; fixed supports stand
// only at the beam's ends, the left end first, two at most, and never move.
class support_info : public FeatureDialog {
    Q_OBJECT
public:
    explicit support_info(AppContext& context, QWidget* parent = nullptr);

private slots:
    void cantilever_Click();
    void simple_Click();

protected:
    const char* kind() const override { return "su"; }
    QString kind_plural() const override { return QStringLiteral("supports"); }
    int capacity() const override;
    bool read_entries() override;
    bool check_entries() override;
    bool place_new() override;
    void append_entries(int slot, int feature) override;
    bool can_edit(int slot) override;
    void fill_boxes(int slot, int feature) override;
    void clear_flags() override;
    void store_edit(int slot, int feature) override;
    void set_edit_controls(bool editing) override;
    void choose_frames() override;

private:
    QGroupBox* Frame1 = nullptr;
    QRadioButton* simple = nullptr;
    QRadioButton* cantilever = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* suploc = nullptr;
    QGroupBox* engframe1 = nullptr;
    QRadioButton* feet = nullptr;
    QRadioButton* inch = nullptr;
    QLabel* met = nullptr;

    bool loc_changed = false;
    bool length_unit_changed = false;

    double location_ = 0;
};
