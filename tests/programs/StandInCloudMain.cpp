#include "support/StandInCloud.h"

#include <QCoreApplication>

#include <iostream>

// stand_in_cloud [port]: serves an empty sync service from memory until it is ended, and prints its address.
int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    const penvar::StandInCloud cloud(application.arguments().value(1).toUShort());
    if (!cloud.isListening()) {
        std::cerr << "The port is not free.\n";
        return 1;
    }
    std::cout << cloud.url().toStdString() << std::endl;
    return application.exec();
}
