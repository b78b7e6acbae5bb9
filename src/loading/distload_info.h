/*
 * Declares the dialog that supplies the distributed-load part of a feature dialog: its boxes, its
 * checks and its access to the model's load arrays. The base class works through the protected
 * overrides, which pass the entries to one another through the private members below.
 */
#pragma once

#include "loading/feature_dialog.h"

// "Add Distributed Load": adds a load varying linearly from a start to an
// end point, or edits one.
class distload_info : public FeatureDialog {
    Q_OBJECT
public:
    explicit distload_info(AppContext& context, QWidget* parent = nullptr);

protected:
    const char* kind() const override { return "di"; }
    QString kind_plural() const override { return QStringLiteral("distributed loads"); }
    int capacity() const override;
    bool read_entries() override;
    bool check_entries() override;
    void raise_maximum() override;
    void append_entries(int slot, int feature) override;
    void after_append() override;
    bool can_edit(int slot) override;
    void fill_boxes(int slot, int feature) override;
    void clear_flags() override;
    void store_edit(int slot, int feature) override;
    void recompute_maximum() override;
    void choose_frames() override;

private:
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* loadmag0 = nullptr;
    QLineEdit* loadmag1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* loadstart = nullptr;
    QLineEdit* loadend = nullptr;
    UnitFrames units;

    // Set for what changed since clear_flags; an edit stores only the values these mark, and a
    // unit flag covers both ends.
    bool start_mag_changed = false;
    bool end_mag_changed = false;
    bool start_loc_changed = false;
    bool end_loc_changed = false;
    bool length_unit_changed = false;
    bool load_unit_changed = false;

    // The last entries read, already in internal units: start and end location, then start and end
    // intensity.
    double a_ = 0, b_ = 0, w1_ = 0, w2_ = 0;
    std::string loc_tag_;
    std::string mag_tag_;
};
