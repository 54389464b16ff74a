#include "zelvara/ZxViewBase/widgetlib/checkbox.hpp"

#include "zelvara/ZxViewBase/utils.hpp"

namespace zelv::widgets {

void checkbox::NormalCheckBox::resetStyleSheet() {
    utils::qt::qss::setStyleSheet(this, QStringLiteral(":/widgets/qss/checkbox/normal_checkbox.css"));
}
void checkbox::ExclusiveCheckBox::resetStyleSheet() {
    utils::qt::qss::setStyleSheet(this, QStringLiteral(":/widgets/qss/checkbox/exclusive_checkbox.css"));
}
void radio::NormalRadio::resetStyleSheet() { utils::qt::qss::setStyleSheet(this, QStringLiteral(":/widgets/qss/radio/normal_radio.css")); }
void radio::ExclusiveRadio::resetStyleSheet() {
    utils::qt::qss::setStyleSheet(this, QStringLiteral(":/widgets/qss/radio/exclusive_radio.css"));
}

}  // namespace zelv::widgets
