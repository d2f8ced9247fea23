/*
 * Runs the event loop over windows made after, and destroyed before, the application object.
 */
#include "app/ProgramApplication.h"
#include "app/ProgramStart.h"
#include "ui/UVostrelanteFirmWare.h"

int main(int argc, char** argv)
{
    TProgramApplication app(argc, argv);
    const auto main = Start_Program();
    return app.exec();
}
