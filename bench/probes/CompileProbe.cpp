// One step of CompileBench's first-compile row in a process of its own: "compile" or "stream" and the project
// folder. It reports the step's seconds; nothing ran in the process before it.
#include "../CompileProject.h"
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QString dir = QString::fromLocal8Bit(argv[2]);
    Project_Dir = dir;
    Set_Project_File_Paths(dir);
    const double seconds = qstrcmp(argv[1], "compile") == 0 ? compile_project::CompileSeconds()
                                                            : compile_project::StreamPassSeconds();
    if (seconds < 0)
        return 1;
    std::printf("seconds %.9f\n", seconds);
    return 0;
}
