#pragma once

#include <functional>
#include <memory>
#include <string>

struct Model;
class Prompts;
class WorkArea;
class ModalRunner;
class beam;
class ReportPrinter;
class momdisplay;
class Registry;
class ProgramStarter;

// What every window of the program shares: the one model, the message and
// input boxes, the screen's work area, the way modal windows run, and the
// main window once it exists. There are no globals; the program (and each
// test) makes one context.
struct AppContext {
    AppContext(Model& m, Prompts& p, WorkArea& w, ModalRunner& r) : model(m), prompts(p), work_area(w), modal(r) {}

    Model& model;
    Prompts& prompts;
    WorkArea& work_area;
    ModalRunner& modal;

    beam* main_window = nullptr;
    // The Calculations Screen while it is open.
    momdisplay* calc_window = nullptr;

    // Ends the program (the main window's unload step).
    std::function<void()> quit;

    // Makes the printer for a report (the system's printers in the
    // program, a recording one in tests).
    std::function<std::unique_ptr<ReportPrinter>()> make_printer;

    // Opens the dialog of a feature's kind to edit feature n (kind "pt",
    // "di", "mo" or "su"). Set by the feature dialogs when they exist.
    std::function<void(const std::string& kind, int n)> edit_feature;

    // Where the about box looks for the system information program and
    // how it starts it; when not set, the INI store of the system scope
    // and a detached process.
    Registry* registry = nullptr;
    ProgramStarter* programs = nullptr;
};
