#pragma once

// The game's QML modules are linked in statically. A program that loads the
// main scene includes this header once, in the file of its main(), and links
// velmora_scene_modules.

#include <QQmlEngineExtensionPlugin>

Q_IMPORT_QML_PLUGIN(Velmora_UiPlugin)
Q_IMPORT_QML_PLUGIN(Velmora_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Velmora_TablePlugin)
Q_IMPORT_QML_PLUGIN(Velmora_BackendPlugin)
Q_IMPORT_QML_PLUGIN(Velmora_ProgressionPlugin)
Q_IMPORT_QML_PLUGIN(Velmora_OnlinePlugin)
Q_IMPORT_QML_PLUGIN(Velmora_AdsPlugin)
Q_IMPORT_QML_PLUGIN(Velmora_AppPlugin)
