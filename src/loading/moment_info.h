/*
 * Declares the moment dialog: the steps it overrides, its controls and the state passed between
 * those steps. read_entries fills the members at the end, and the later steps use them.
 */
#pragma once

#include "loading/feature_dialog.h"

// "Add Moment": adds a concentrated moment, or edits one.
class moment_info : public FeatureDialog {
    Q_OBJECT
public:
    explicit moment_info(AppContext& context, QWidget* parent = nullptr);

protected:
    const char* kind() const override { return "mo"; }
    QString kind_plural() const override { return QStringLiteral("moments"); }
    int capacity() const override;
    bool read_entries() override;
    bool check_entries() override;
    void raise_maximum() override;
    void append_entries(int slot, int feature) override;
    bool can_edit(int slot) override;
    void fill_boxes(int slot, int feature) override;
    void clear_flags() override;
    void store_edit(int slot, int feature) override;
    void recompute_maximum() override;
    void choose_frames() override;

private:
    QLabel* Label1 = nullptr;
    QLineEdit* loadmag = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* loadloc = nullptr;
    UnitFrames units;

    // Raised when a box or unit option changes; store_edit leaves a number alone when neither of
    // its flags is set.
    bool mag_changed = false;
    bool loc_changed = false;
    bool length_unit_changed = false;
    bool load_unit_changed = false;

    // Converted values, not the typed ones: English entries are in inches and lb-in.
    double location_ = 0;
    double moment_ = 0;
    // Set by read_entries for check_entries.
    bool zero_typed_ = false;
    std::string loc_tag_;
    std::string mag_tag_;
};
