/*
 * Runs the tool mode that the arguments ask for, and otherwise starts the application.
 */
#include "app/Application.h"
#include "tools/Modes.h"

int main(int argc, char** argv)
{
    if (const auto request = penvar::findMode(QStringList(argv, argv + argc))) {
        penvar::blankSecret(*request, argv);
        return penvar::runMode(*request);
    }
    return penvar::runApplication(argc, argv);
}
