#pragma once

#include <QByteArray>

// What a deployment of the program supplies to the speech SDK: credentials,
// the vendor's recognition endpoint and the capability keys. Replace these
// values for another deployment; nothing else needs to change.
struct SdkDeployment
{
    QByteArray applicationKey;
    QByteArray developerKey;
    QByteArray cloudEndpoint;            // host:port of the vendor's recognition service
    QByteArray capabilityKey;            // free dictation, Chinese
    QByteArray mongolianCapabilityKey;   // free dictation, Mongolian
    // Used instead of the two keys above when a local speech server is configured.
    QByteArray localApplicationKey;
    QByteArray localDeveloperKey;

    // The record, made on first use and kept until exit.
    static const SdkDeployment &instance();
    // "log" and "data" below the program's directory, UTF-8.
    static QByteArray logDirectory();
    static QByteArray dataDirectory();
};
