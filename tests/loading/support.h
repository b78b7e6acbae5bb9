#pragma once

#include <QPushButton>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "loading/app_context.h"
#include "model/model.h"
#include "platform/modal.h"
#include "platform/printer.h"
#include "platform/prompts.h"
#include "platform/workarea.h"

class beam;
class properties;

// One program's worth of context for a test: its own model, scripted
// boxes, the 15360 x 11070 twip work area and non-blocking modal windows.
struct Harness {
    // A current folder of its own, holding a preferences file with the
    // defaults: start-up shows no message, and closing the main window
    // writes there. The folder in use before comes back afterwards.
    QTemporaryDir folder;
    QString previous_folder;
    std::unique_ptr<Model> model = std::make_unique<Model>();
    ScriptedPrompts prompts;
    FixedWorkArea work_area{QSize(15360, 11070)};
    OpenModalRunner modal;
    AppContext ctx{*model, prompts, work_area, modal};
    int quit_calls = 0;
    // What the reports of this test printed.
    RecordingPrinter printer;

    Harness();
    ~Harness();

    // The start-up dialog, as the program opens it.
    properties* open_start();
    // Start-up dialog, Continue with its defaults: the main window.
    beam* start();

    // Appends features straight into the model (the dialogs come later),
    // raising the kind's scale as the dialogs do. Returns the slot.
    int add_point(double P, double a, const char* loc_unit = "ft", const char* mag_unit = "lb");
    int add_dist(double a, double b, double w1, double w2, const char* loc_unit = "ft",
                 const char* mag_unit = "pi");
    int add_moment(double M, double a, const char* loc_unit = "ft", const char* mag_unit = "pi");
    int add_support(double x, const char* type = "simp", const char* loc_unit = "ft");
    // The same with the redraw protocol around it, as a dialog adds.
    int add_point_drawn(double P, double a);
};

// Finds a child by objectName or fails the test.
template <typename T>
T* child(QObject* parent, const char* name)
{
    return parent->findChild<T*>(QString::fromLatin1(name));
}
