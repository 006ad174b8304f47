/*
 * Runs the figures in a sandbox that is set up before the Qt application.
 */
#include "Figure.h"

#include "support/Sandbox.h"
#include "ui/kit/Style.h"

#include <QApplication>

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const penvar::Sandbox sandbox;
    const QApplication application(argc, argv);
    penvar::installStyle();
    penvar::runFigures();
}
