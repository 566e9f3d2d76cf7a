#pragma once

#include <QSettings>

// A settings file in the program's INI format: text values, non-ASCII text in
// GB18030. Commands open one, write their keys at once and close it.
class IniSettings : public QSettings
{
public:
    explicit IniSettings(const QString &fileName, QObject *parent = nullptr)
        : QSettings(fileName, QSettings::IniFormat, parent)
    {
        setIniCodec("GB18030");
    }
};
