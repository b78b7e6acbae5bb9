#pragma once

#include <QMainWindow>
#include <QPointF>
#include <vector>

#include "platform/canvas.h"

struct AppContext;
class CanvasView;
class QAction;
class QMenu;

// The Calculations Screen: the moment, bending-stress and deflection
// diagrams, one above the other, and the commands that read, print and
// redo them. Modeless, maximized; it is made afresh at each showing after
// it was closed.
class momdisplay : public QMainWindow {
    Q_OBJECT
public:
    explicit momdisplay(AppContext& context, QWidget* parent = nullptr);
    ~momdisplay() override;

    Canvas& canvas() { return canvas_; }
    CanvasView* surface() { return view_; }
    // Room for a diagram's curve, kept between diagrams so the 200,001
    // points of a fine grid are not allocated afresh each time.
    std::vector<QPointF>& curve_buffer() { return curve_buffer_; }
    QAction* menu_item(const QString& name) const;

    // Paints the whole window in its background colour.
    void clear_screen();
    // The caption (with the current load file's name) and the Units items
    // of the model as it stands, for diagrams drawn for a beam that has
    // changed since the screen opened.
    void follow_model();
    // Solves and draws again after a change of units or significant
    // figures; refuses with the calculation's own messages when the model
    // no longer passes its checks, and then closes, as its diagrams would
    // no longer be of the beam on screen.
    void recalculate();

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void Form_Load();
    void showloading_Click();
    void printcalc_Click();
    void max_Click();
    void point_Click();
    void redrawscreen_Click();
    void changesignificantfigures_Click();
    void metricunits_Click();
    void englishunits_Click();
    void Docsx_Click();
    void aboutsx_Click();

private:
    void update_units_menu(bool metric);

    AppContext& ctx_;
    Canvas canvas_;
    CanvasView* view_ = nullptr;
    std::vector<QAction*> items_;
    std::vector<QPointF> curve_buffer_;
};
