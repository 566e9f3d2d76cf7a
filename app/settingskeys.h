#pragma once

// Every settings key of the program, in one place.
namespace SettingsKeys {
// Main and language settings files.
inline constexpr char uiLang[] = "action/uilang";
inline constexpr char realtime[] = "action/realtime";
inline constexpr char uiScore[] = "action/uiScore";
inline constexpr char editStyle[] = "action/setEditStyle";
inline constexpr char textMode[] = "action/setTextMode";
inline constexpr char lang[] = "action/lang";
inline constexpr char backupDir[] = "action/backupdir";
inline constexpr char listBackColor[] = "action/listbackcolor";
inline constexpr char listSelColor[] = "action/listselcolor";
inline constexpr char autoSave[] = "action/autoSave";
inline constexpr char pauseMark[] = "action/pauseMark";
inline constexpr char voiceHost[] = "action/VoiceHost";
inline constexpr char translateHostMW[] = "action/TranslateHostMW";
inline constexpr char translateHostCN[] = "action/TranslateHostCN";
// "langfont/f0" Chinese side, "langfont/f1" Mongolian side.
inline constexpr char langFontPattern[] = "langfont/f%1";
// Native user settings store.
inline constexpr char splitterSizes[] = "main/verticalSplitterSizes";
inline constexpr char mainSize[] = "main/size";
} // namespace SettingsKeys
