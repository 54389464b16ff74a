#include "zelvara/ZxViewBase/input_box.hpp"

#include <QDebug>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>

namespace {

enum class Inner { Line, Combo };

// One row per box type: the inner widget, its form, icons and sizing values.
struct BoxRow {
    ZxInputBox::InputBoxType type;
    Inner inner;
    int form;  // LineEditWidget::LineEditWidgetForm or ComBoxWidget::ComBoxWidgetFrom
    const char* leftIcon;
    const char* rightIcon;
    int leftMargin;  // line edits
    bool editable;   // combo boxes
};

const BoxRow kRows[] = {
    {ZxInputBox::PlainInput, Inner::Line, LineEditWidget::OnlyLineEdit, "", "", 12, false},
    {ZxInputBox::DirectoryInput, Inner::Line, LineEditWidget::OnlyRightIcon, "",
     ":/src/fileopen_grey.svg", 12, false},
    {ZxInputBox::SearchInput, Inner::Line, LineEditWidget::LeftIconRightIcon, ":/src/search_grey.svg",
     ":/src/close_normal_16.svg", 4, false},
    {ZxInputBox::EditableComboInput, Inner::Combo, ComBoxWidget::NormalComBox, "", "", 0, true},
    {ZxInputBox::SelectComboInput, Inner::Combo, ComBoxWidget::NormalComBox, "", "", 0, false},
    {ZxInputBox::FontComboInput, Inner::Combo, ComBoxWidget::FontComBox, "", "", 0, true},
    {ZxInputBox::CountLabelInput, Inner::Line, LineEditWidget::OnlyRightLabel, "", "", 12, false},
};

const BoxRow* rowOf(ZxInputBox::InputBoxType type) {
    for (const BoxRow& row : kRows)
        if (row.type == type) return &row;
    return nullptr;
}

}  // namespace

ZxInputBox::ZxInputBox(QWidget* parent, InputBoxType type, int height, int width)
    : QWidget(parent), m_type(type), m_width(width), m_height(height) {
    resize(width + 4, height + 4);
    setFixedHeight(height + 4);
    SetWidget(type);
    QFile file(":/InputBox.css");
    if (file.open(QIODevice::ReadOnly | QIODevice::Text))
        setStyleSheet(QString::fromLatin1(file.readAll()));
    else
        qDebug() << "Failed to open file:" << file.errorString();
}

void ZxInputBox::SetWidget(InputBoxType type) {
    m_row = new QHBoxLayout;
    const BoxRow* row = rowOf(type);
    QWidget* inner = nullptr;
    if (row && row->inner == Inner::Line) {
        m_lineBox = new LineEditWidget(this, row->leftIcon, row->rightIcon,
                                       static_cast<LineEditWidget::LineEditWidgetForm>(row->form));
        m_lineBox->SetLineEditWidgetProperty(m_width, m_height, row->leftMargin, 2);
        inner = m_lineBox;
        connect(m_lineBox, &LineEditWidget::SigTextChanged, this, &ZxInputBox::SigTextChanged);
    } else if (row) {
        m_comboBox =
            new ComBoxWidget(this, static_cast<ComBoxWidget::ComBoxWidgetFrom>(row->form));
        m_comboBox->SetComBoxWidgetProperty(m_width, m_height, row->editable);
        inner = m_comboBox;
        connect(m_comboBox, &ComBoxWidget::SigTextChanged, this, &ZxInputBox::SigTextChanged);
    }

    switch (type) {
    case DirectoryInput:
        m_lineBox->SetFoucsIconPath(QString(), ":/src/fileopen_normal_16.svg");
        connect(m_lineBox, &LineEditWidget::SigButtonClicked, this, [this] {
            const QString dir = QFileDialog::getExistingDirectory(this, tr("选择路径"), QString(),
                                                                  QFileDialog::ShowDirsOnly);
            // A cancelled chooser answers an empty path; the typed one stays.
            if (!dir.isEmpty()) m_lineBox->SetLineEditText(dir);
        });
        break;
    case SearchInput:
        m_lineBox->SetFoucsIconPath(":/src/search_blue.svg", QString());
        m_lineBox->SetButtonObjectName("m_searchButton");
        connect(m_lineBox, &LineEditWidget::SigButtonClicked, m_lineBox,
                &LineEditWidget::ClearEditText);
        m_lineBox->SetButtonIconVisible(false);
        connect(m_lineBox, &LineEditWidget::SigTextChanged, m_lineBox,
                [box = m_lineBox](const QString& text) { box->SetButtonIconVisible(!text.isEmpty()); });
        break;
    case EditableComboInput:
    case SelectComboInput: m_comboBox->SetPlaceholderText(tr("请输入")); break;
    case CountLabelInput:
        m_lineBox->SetLabelText("0/0");
        m_lineBox->SetPlaceholderText(tr("请输入"));
        break;
    default: break;
    }

    if (inner) m_row->addWidget(inner);
    m_row->setContentsMargins(0, 0, 0, 0);
    setLayout(m_row);
}

void ZxInputBox::SetCurrentText(const QString& text) {
    if (m_lineBox)
        m_lineBox->SetLineEditText(text);
    else if (m_comboBox)
        m_comboBox->SetComBoxText(text);
}

QString ZxInputBox::GetBoxText() const {
    if (m_lineBox) return m_lineBox->GetLineEditText();
    if (m_comboBox) return m_comboBox->GetCurrentText();
    return QString();
}

void ZxInputBox::SetPlaceholderText(const QString& text) {
    if (m_lineBox)
        m_lineBox->SetPlaceholderText(text);
    else if (m_comboBox)
        m_comboBox->SetPlaceholderText(text);
}

void ZxInputBox::SetBoxEnable(bool enable) {
    if (m_lineBox)
        m_lineBox->SetInputLineState(enable ? BaseInputBoxWidget::Normal : BaseInputBoxWidget::Disabled);
    else if (m_comboBox)
        m_comboBox->SetComBoxEnable(enable);
}

void ZxInputBox::SetDropDownBoxContent(const QList<QString>& texts) {
    if (m_comboBox) m_comboBox->SetComBoxContent(texts);
}

void ZxInputBox::SetSerachBoxCloseButtonVis(bool visible) {
    if (m_lineBox) m_lineBox->SetButtonIconVisible(visible);
}

BaseLineEdit* ZxInputBox::GetBaseLineEdit() const {
    return m_lineBox ? m_lineBox->GetBaseLineEdit() : nullptr;
}

BaseCombox* ZxInputBox::GetBaseCombox() const {
    return m_comboBox ? m_comboBox->GetBaseCombox() : nullptr;
}
