/*
 * Fills a page with one PluginMgr, which the page owns, and leaves no margins around it.
 */
#include "zelvara/zv_io_qt/preferences/plugin_dialogue.hpp"

#include <QVBoxLayout>

ZxPluginDialogue::ZxPluginDialogue(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pluginPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PluginMgr(this));
}
