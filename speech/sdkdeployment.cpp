/*
 * Supplies one deployment record, built on the first call to instance() and kept until exit, and
 * the log and data directories: the program directory in UTF-8 with a fixed subdirectory name
 * appended.
 */
#include "speech/sdkdeployment.h"

#include "app/programdir.h"

const SdkDeployment &SdkDeployment::instance()
{
    // The seven values fill the fields in declaration order, from applicationKey to
    // localDeveloperKey.
    static const SdkDeployment deployment{
        QByteArrayLiteral("5f0a7c3e"),
        QByteArrayLiteral("c2b84e61d7a94f3c9e05b7d2a1f6c8e4"),
        QByteArrayLiteral("asr.harrowmede.org:8888"),
        QByteArrayLiteral("asr.cloud.freetalk"),
        QByteArrayLiteral("asr.cloud.freetalk.mongolian"),
        QByteArrayLiteral("7d41b9a2"),
        QByteArrayLiteral("e9f3a6c1b7d24e8f9a0c5b3d7e1f2a64"),
    };
    return deployment;
}

QByteArray SdkDeployment::logDirectory()
{
    return Veldrin::programDir().toUtf8() + "/log";
}

QByteArray SdkDeployment::dataDirectory()
{
    return Veldrin::programDir().toUtf8() + "/data";
}
