#include "zelvara/zv_io_qt/script_editor/function_jump.hpp"

#include <zelvara/ZxViewBase/communicate.hpp>
#include <zelvara/ZxViewBase/spd_log.hpp>

FunctionJump::FunctionJump(QWidget*) : QWidget(nullptr) {}

QString FunctionJump::queryAbsolutePath(const QString& name) {
    m_path.clear();
    QByteArray utf8 = name.toUtf8();
    if (const auto* answer = static_cast<const char*>(Communicate::queryBackInfo(QStringLiteral("script_path"), utf8.data())))
        m_path = QString::fromUtf8(answer);
    m_path.replace('\\', '/');
    return m_path;
}

void FunctionJump::jumpToFunction() {
    emit openFunction(m_path);
    SLog::SpdLogLoad::Instance()->PrintLog(SLog::LogDebug, "functionjump", "jumpToFunction", __LINE__, "%s",
                                           m_path.toUtf8().constData());
}

void FunctionJump::jumpToFunction(const QString& path) { emit openFunction(path); }
