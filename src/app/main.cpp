// Spanlox starts at the start-up dialog; everything else opens from there.
#include <QApplication>
#include <memory>

#include "loading/app_context.h"
#include "loading/properties.h"
#include "model/model.h"
#include "platform/modal.h"
#include "platform/prompts.h"
#include "platform/workarea.h"

int main(int argc, char* argv[])
{
    // Qt needs the application object before the first widget is made.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Spanlox"));

    // The context is built from these objects and declared after them, so it is destroyed first
    // and they outlive it.
    auto model = std::make_unique<Model>();
    QtPrompts prompts;
    ScreenWorkArea work_area;
    ExecModalRunner modal;
    AppContext context(*model, prompts, work_area, modal);
    context.quit = [] { QCoreApplication::quit(); };

    auto* start = new properties(context);
    start->show();
    // Blocks until the event loop quits, keeping the locals above alive meanwhile.
    return app.exec();
}
