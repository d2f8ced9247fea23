#pragma once
// The application object a suite's main creates: a plain QApplication, unless one of the suite's sources
// chooses another (the program's own, to test its event dispatch) by setting this before main runs.
#include <QApplication>
#include <memory>

using TMakeApplication = std::unique_ptr<QApplication> (*)(int& argc, char** argv);
TMakeApplication& TestApplicationMaker();
