// The colour scheme page and the user colour page on their own, each over a scratch data folder.
#include "colour_fixture.hpp"
#include "wait_until.hpp"

#include "zelvara/zv_io_qt/preferences/colour_scheme_page.hpp"
#include "zelvara/zv_io_qt/preferences/user_colour_page.hpp"

#include <zelvara/ZxViewBase/input_box.hpp>
#include <zelvara/ZxViewBase/zx_buttons.hpp>

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace colour = zaio::colour;

namespace {

// A missing child is recorded as a failure under its name, which tells apart a renamed widget from
// a wrong value.
template <class T>
T* child(QWidget* page, const char* name) {
    T* found = page->findChild<T*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// The push button of the container whose caption is the text.
QPushButton* buttonOf(QWidget* page, const char* caption) {
    for (auto* container : page->findChildren<ZxPushButtonContainer*>())
        if (container->button->text() == QString::fromUtf8(caption)) return container->button;
    ADD_FAILURE() << caption;
    return nullptr;
}

}  // namespace

// Opens the scheme page on a chosen stored flag, where 0 is the classical scheme and 1 the product
// scheme.
class SchemePage : public ColourFixture {
protected:
    std::unique_ptr<ZxDefaultColorSetting> open(const char* flag) {
        // The file is written first so that setFlag has the last word on the flag, and the page is
        // built last so that it opens on that flag.
        colour::writeSchemeFile();
        setFlag(QLatin1String(flag));
        return std::make_unique<ZxDefaultColorSetting>();
    }
    // A card counts as chosen only if its button and its radio both say so. A false result can
    // therefore mean that just one of them is off, which is why some tests look at the buttons
    // separately.
    static bool checked(QWidget* page, const char* card, const char* radio) {
        return page->findChild<QPushButton*>(QLatin1String(card))->isChecked() &&
               page->findChild<ZxImageButtonContainer*>(QLatin1String(radio))->button->chosen;
    }
    static bool classical(QWidget* page) { return checked(page, "upDefaultStyle_", "classicalStyleRadioBtn_"); }
    static bool product(QWidget* page) { return checked(page, "downDefaultStyle_", "zvStyleRadioBtn_"); }
};

TEST_F(SchemePage, StoredProductSchemeOpensCheckedAndOkStoresIt) {
    auto page = open("1");
    EXPECT_TRUE(product(page.get()));
    EXPECT_FALSE(page->findChild<QPushButton*>("upDefaultStyle_")->isChecked());
    QSignalSpy confirmed(page.get(), &ZxDefaultColorSetting::SendConfirmBtnClidcked);
    QSignalSpy closed(page.get(), &ZxDefaultColorSetting::SendCloseCustomTabWidget);
    buttonOf(page.get(), "确定")->click();
    ASSERT_EQ(confirmed.size(), 1);
    // The spy keeps each argument as a QVariant, so ColorType has to be a known meta type to come
    // back with its fields.
    const auto sent = confirmed[0][0].value<ColorType>();
    EXPECT_EQ(sent.keywordColor, "#695EFF");
    EXPECT_EQ(sent.verificationColor, "#C97D6B");
    EXPECT_EQ(readFlag(), "1");
    // This signal sets OK apart from Apply, which also stores the flag but does not ask for the
    // dialog to close.
    EXPECT_EQ(closed.size(), 1);
}

TEST_F(SchemePage, UnknownFlagChecksNothingAndOkFallsBackToClassical) {
    auto page = open("7");
    EXPECT_FALSE(page->findChild<QPushButton*>("upDefaultStyle_")->isChecked());
    EXPECT_FALSE(page->findChild<QPushButton*>("downDefaultStyle_")->isChecked());
    EXPECT_FALSE(page->findChild<ZxImageButtonContainer*>("classicalStyleRadioBtn_")->button->chosen);
    QSignalSpy confirmed(page.get(), &ZxDefaultColorSetting::SendConfirmBtnClidcked);
    // With no card checked, OK still sends and stores a scheme, the classical one, so the 7 in the
    // file is replaced by 0.
    buttonOf(page.get(), "确定")->click();
    ASSERT_EQ(confirmed.size(), 1);
    EXPECT_EQ(confirmed[0][0].value<ColorType>().keywordColor, "#3C2EFF");
    EXPECT_EQ(readFlag(), "0");
}

TEST_F(SchemePage, ApplyOnTheClassicalCardKeepsTheDialogOpen) {
    auto page = open("1");
    page->findChild<QPushButton*>("upDefaultStyle_")->click();
    EXPECT_TRUE(classical(page.get()));
    EXPECT_FALSE(product(page.get()));
    QSignalSpy applied(page.get(), &ZxDefaultColorSetting::SendApplyBtnClidcked);
    QSignalSpy closed(page.get(), &ZxDefaultColorSetting::SendCloseCustomTabWidget);
    buttonOf(page.get(), "应用")->click();
    ASSERT_EQ(applied.size(), 1);
    const auto sent = applied[0][0].value<ColorType>();
    EXPECT_EQ(sent.keywordColor, "#3C2EFF");
    EXPECT_EQ(sent.commentColor, "#6F9F41");
    EXPECT_EQ(closed.size(), 0);
    EXPECT_EQ(readFlag(), "0");
}

TEST_F(SchemePage, SwatchesAndRadiosSelectTheirCardAndCancelStoresNothing) {
    auto page = open("0");
    EXPECT_TRUE(classical(page.get()));
    // A swatch lies on the product card, and a click on it selects the whole card, radio included.
    page->findChild<QPushButton*>("downBtn5_")->click();
    EXPECT_TRUE(product(page.get()));
    EXPECT_FALSE(page->findChild<QPushButton*>("upDefaultStyle_")->isChecked());
    // A second click on the checked radio keeps its card chosen.
    page->findChild<ZxImageButtonContainer*>("zvStyleRadioBtn_")->button->click();
    EXPECT_TRUE(product(page.get()));
    QSignalSpy cancelled(page.get(), &ZxDefaultColorSetting::SendCancelBtnClidcked);
    QSignalSpy closed(page.get(), &ZxDefaultColorSetting::SendCloseCustomTabWidget);
    buttonOf(page.get(), "取消")->click();
    EXPECT_EQ(cancelled.size(), 1);
    EXPECT_EQ(closed.size(), 1);
    // Cancel leaves the 0 in the file but does not roll back the page, which goes on showing the
    // product card.
    EXPECT_EQ(readFlag(), "0");
    EXPECT_TRUE(product(page.get()));
    page->findChild<ZxImageButtonContainer*>("classicalStyleRadioBtn_")->button->click();
    EXPECT_TRUE(classical(page.get()));
}

TEST_F(SchemePage, LabelsShowTheFixedCodes) {
    auto page = open("0");
    // The labels hold rich text, so the checks look for the code inside the markup instead of
    // comparing the whole text.
    EXPECT_TRUE(page->findChild<QLabel*>("upLabel7_")->text().contains("#3C2EFF"));
    EXPECT_TRUE(page->findChild<QLabel*>("downLabel8_")->text().contains("#91CD56"));
    EXPECT_TRUE(page->findChild<QLabel*>("downLabel8_")->text().contains("vertical-align: middle; "));
    EXPECT_TRUE(page->findChild<QLabel*>("downLabel3_")->text().contains(QString::fromUtf8("变量名")));
}

TEST_F(SchemePage, SignalsConnectByTheirDeclaredSignatures) {
    ZxDefaultColorSetting scheme;
    ZxSelfDefine user;
    QTimer receiver;
    // SIGNAL and SLOT connections are matched by their text at run time. A renamed signal or a
    // changed argument would still compile and show only as a false result here. A slot may take
    // fewer arguments than the signal, so the timer's stop() fits them all.
    EXPECT_TRUE(QObject::connect(&scheme, SIGNAL(SendConfirmBtnClidcked(ColorType)), &receiver, SLOT(stop())));
    EXPECT_TRUE(QObject::connect(&scheme, SIGNAL(SendApplyBtnClidcked(ColorType)), &receiver, SLOT(stop())));
    EXPECT_TRUE(QObject::connect(&scheme, SIGNAL(SendCancelBtnClidcked()), &receiver, SLOT(stop())));
    EXPECT_TRUE(QObject::connect(&user, SIGNAL(SendConfirmBtnClicked()), &receiver, SLOT(stop())));
    EXPECT_TRUE(QObject::connect(&user, SIGNAL(SendRecoverDefault(ColorType)), &receiver, SLOT(stop())));
    const QMetaObject* meta = user.metaObject();
    EXPECT_GE(meta->indexOfSignal("SendConfirmBtnClicked()"), 0);
    // The user page confirms without colours, unlike the scheme page, so a form that takes a
    // ColorType must not exist.
    EXPECT_LT(meta->indexOfSignal("SendConfirmBtnClicked(ColorType)"), 0);
    EXPECT_GE(meta->indexOfSlot("RemoveIniField(QString)"), 0);
    EXPECT_GE(scheme.metaObject()->indexOfSlot("ReadDefaultColor()"), 0);
    // The record crosses a queued connection.
    ColorType received;
    QObject::connect(&scheme, &ZxDefaultColorSetting::SendApplyBtnClidcked, &receiver,
                     [&received](ColorType c) { received = c; }, Qt::QueuedConnection);
    // A queued connection stores a copy of the argument in an event, which again needs the meta
    // type. received is filled only once the event loop runs, hence the wait.
    emit scheme.SendApplyBtnClidcked(colour::productScheme());
    EXPECT_TRUE(waitUntil([&] { return received.keywordColor == "#695EFF"; }));
}

class UserPage : public ColourFixture {
protected:
    // A second load in one test replaces the page, so it shows what was really stored. Pointers
    // that box or child gave into the old page are dangling afterwards.
    void load() {
        page = std::make_unique<ZxSelfDefine>();
        page->InitColorConfig();
    }
    // Finds the hex box by name and a number box by its place: the grid that holds the letter's
    // label is searched for, and the box is in the next column of the same row.
    QLineEdit* box(const char* letter) {
        if (QLatin1String(letter) == QLatin1String("Hex"))
            return child<ZxInputBox>(page.get(), "lineEdit_Hex")->GetBaseLineEdit();
        // The number boxes are the input boxes beside their letter's label.
        QLabel* label = child<QLabel>(page.get(), QStringLiteral("label_%1").arg(QLatin1String(letter)).toLatin1());
        for (auto* grid : page->findChildren<QGridLayout*>()) {
            // indexOf gives -1 for a grid that does not hold the label, and the search moves on to
            // the next one.
            const int index = grid->indexOf(label);
            if (index < 0) continue;
            int row, column, rows, columns;
            grid->getItemPosition(index, &row, &column, &rows, &columns);
            return qobject_cast<ZxInputBox*>(grid->itemAtPosition(row, column + 1)->widget())->GetBaseLineEdit();
        }
        ADD_FAILURE() << letter;
        return nullptr;
    }
    // Typing a text and leaving the box.
    void enter(const char* letter, const char* text) {
        QLineEdit* edit = box(letter);
        // setText puts the whole text in at once, and the Return key then ends the edit as leaving
        // the box would. The tests type hex texts key by key instead and expect the other boxes to
        // follow without Return.
        edit->setText(QString::fromUtf8(text));
        QTest::keyClick(edit, Qt::Key_Return);
    }
    QString text(const char* letter) { return box(letter)->text(); }
    void click(const char* name) { child<QPushButton>(page.get(), name)->click(); }
    void press(const char* caption) { buttonOf(page.get(), caption)->click(); }

    std::unique_ptr<ZxSelfDefine> page;
};

TEST_F(UserPage, FirstStartCreatesBothFilesWithTheClassicalColours) {
    ASSERT_FALSE(QFileInfo::exists(colour::schemeFilePath()));
    ASSERT_FALSE(QFileInfo::exists(colour::userFilePath()));
    // The colour manager's start-up order.
    ZxDefaultColorSetting scheme;
    // Written only when missing, so that a scheme chosen earlier survives the next start.
    if (!QFileInfo::exists(colour::schemeFilePath())) scheme.WriteDefaultColor();
    load();
    EXPECT_TRUE(QFileInfo::exists(colour::userFilePath()));
    EXPECT_EQ(readFlag(), "0");
    const ColorType classical = colour::classicalScheme();
    for (const colour::Element& e : colour::elements()) {
        const QString key = QLatin1String(e.key);
        // This colour starts out different in the two groups, so it is left out of the loop and
        // checked by itself below.
        if (key == "verificationColor") continue;
        // e.field is a pointer to member, so classical.*e.field picks the colour that belongs to
        // e.key.
        EXPECT_EQ(userValue("baseColor/" + key), classical.*e.field) << e.key;
        EXPECT_EQ(userValue("selfDefaultColor/" + key), classical.*e.field) << e.key;
    }
    EXPECT_EQ(userValue("baseColor/verificationColor"), "#BA4219");
    EXPECT_EQ(userValue("selfDefaultColor/verificationColor"), "#C97D6B");
    // The page opens with the commonBtn_ element selected, and the hex box shows its colour.
    EXPECT_EQ(text("Hex"), "#212121");
    EXPECT_TRUE(child<QPushButton>(page.get(), "commonBtn_")->isChecked());
    EXPECT_TRUE(child<QLabel>(page.get(), "keyLabel_")->text().contains("#3C2EFF"));
}

TEST_F(UserPage, BoxesResetWhatTheirRulesRefuse) {
    load();
    click("keyBtn_");
    EXPECT_EQ(text("Hex"), "#3C2EFF");
    // 300 is above 255, and the box falls back to 0, neither to the limit nor to the 3C it had.
    // Red alone changes, from #3C2EFF to #002EFF.
    enter("R", "300");
    EXPECT_EQ(text("R"), "0");
    EXPECT_EQ(text("Hex"), "#002EFF");
    EXPECT_TRUE(child<QLabel>(page.get(), "keyLabel_")->text().contains("#002EFF"));
    // A refused alpha falls back to 1 where the other boxes go to 0, so the colour stays opaque.
    enter("A", "0.555");
    EXPECT_EQ(text("A"), "1");
    enter("S", "101");
    EXPECT_EQ(text("S"), "0");
}

TEST_F(UserPage, HsvEditsTruncateAndKeepTheTypedNumbers) {
    load();
    click("numBtn_");
    enter("H", "120");
    enter("S", "100");
    enter("V", "50");
    // 50 % of 255 is 127.5, cut to 127, or 7F. Computed back from 127 the value would be 49 %, so
    // the V box has to keep the typed 50 and not follow the colour.
    EXPECT_EQ(text("Hex"), "#007F00");
    EXPECT_EQ(text("H"), "120");
    EXPECT_EQ(text("S"), "100");
    EXPECT_EQ(text("V"), "50");
    EXPECT_EQ(text("G"), "127");
    // Leaving an RGB box unchanged does not recompute the HSV boxes.
    QTest::keyClick(box("R"), Qt::Key_Return);
    EXPECT_EQ(text("S"), "100");
    EXPECT_EQ(text("V"), "50");
    // Hue 360 is hue 0.
    enter("H", "0");
    enter("S", "80");
    const QString atZero = text("Hex");
    // V is still 50, so red stays 7F. A saturation of 80 leaves green and blue a fifth of that, 25
    // after the cut, which is 19 in hex.
    EXPECT_EQ(atZero, "#7F1919");
    enter("H", "360");
    EXPECT_EQ(text("Hex"), atZero);
    EXPECT_EQ(text("H"), "360");
    // Selecting an element runs the hex handler even when its text is the same, ending the HSV edit.
    click("functionBtn_");
    // 21 in hex is 33, which is 12.9 % of 255 and is cut to 12. Typing 13 gives 33.15, cut to 33
    // again, so the hex text does not move while V shows 13. Selecting varBtn_ then brings back
    // the computed 12.
    EXPECT_EQ(text("V"), "12");
    enter("V", "13");
    EXPECT_EQ(text("Hex"), "#212121");
    EXPECT_EQ(text("V"), "13");
    click("varBtn_");
    EXPECT_EQ(text("V"), "12");
    // A typed hex text brings the boxes back to percentages.
    QLineEdit* hex = box("Hex");
    hex->clear();
    // The keys pass through unfinished texts such as #FF0, and the boxes have to be right once the
    // last digit is in.
    QTest::keyClicks(hex, "#FF0000");
    EXPECT_EQ(text("H"), "0");
    EXPECT_EQ(text("S"), "100");
    EXPECT_EQ(text("V"), "100");
}

TEST_F(UserPage, HalfAlphaIsStoredWithItsDigitsAndShownBack) {
    load();
    click("commentBtn_");
    enter("A", "0.5");
    EXPECT_EQ(text("A"), "0.5");
    press("应用");
    // The stored text puts alpha first. Half of 255 is 127.5 and is stored as 80 in hex, which is
    // 128, so alpha is rounded up here where the HSV results are cut.
    EXPECT_EQ(userValue("baseColor/commentColor"), "#806F9F41");
    EXPECT_EQ(userValue("selfDefaultColor/commentColor"), "#806F9F41");
    // An opaque colour is stored with six digits and no alpha.
    EXPECT_EQ(userValue("baseColor/commonColor"), "#212121");
    EXPECT_TRUE(child<QLabel>(page.get(), "commentLabel_")->text().contains("#6F9F41"));
    EXPECT_FALSE(child<QLabel>(page.get(), "commentLabel_")->text().contains("#80"));
    // Reloaded, the element shows its alpha in the A box and six digits in the hex box.
    load();
    click("commentBtn_");
    EXPECT_EQ(text("A"), "0.5");
    EXPECT_EQ(text("Hex"), "#6F9F41");
    click("numBtn_");
    // numBtn_ has no alpha stored, so the box goes to 1 and does not keep the 0.5 of the element
    // before it.
    EXPECT_EQ(text("A"), "1");
}

TEST_F(UserPage, OkMakesTheSavedColoursEqualToThoseInForce) {
    colour::writeSchemeFile();
    load();
    // A chosen product scheme, as the colour manager stores it.
    const ColorType product = colour::productScheme();
    for (const colour::Element& e : colour::elements()) {
        page->WriteSelfDefineColorIni(QStringLiteral("baseColor/") + e.key, product.*e.field);
        page->WriteSelfDefineColorIni(QStringLiteral("selfDefaultColor/") + e.key, product.*e.field);
    }
    // After this call the selected element shows the stored #9A9A9A in place of the classical
    // #212121.
    page->InitColorTypeDefault();
    EXPECT_EQ(text("Hex"), "#9A9A9A");
    click("varBtn_");
    QLineEdit* hex = box("Hex");
    hex->clear();
    QTest::keyClicks(hex, "#102030");
    QSignalSpy confirmed(page.get(), &ZxSelfDefine::SendConfirmBtnClicked);
    QSignalSpy closed(page.get(), &ZxSelfDefine::SendCloseCustomTabWidget);
    press("确定");
    EXPECT_EQ(confirmed.size(), 1);
    EXPECT_EQ(closed.size(), 1);
    // The product scheme has #C97D6B for this element, yet after OK both groups hold #BA4219, the
    // value that baseColor gets on a first start.
    EXPECT_EQ(userValue("selfDefaultColor/verificationColor"), "#BA4219");
    EXPECT_EQ(userValue("baseColor/verificationColor"), "#BA4219");
    EXPECT_EQ(userValue("baseColor/varColor"), "#102030");
    // This key is spelled with a small c, unlike varColor, and code that names it has to keep that
    // spelling.
    EXPECT_EQ(userValue("baseColor/keywordcolor"), "#695EFF");
    for (const colour::Element& e : colour::elements())
        EXPECT_EQ(userValue(QStringLiteral("selfDefaultColor/") + e.key), userValue(QStringLiteral("baseColor/") + e.key))
            << e.key;
}

TEST_F(UserPage, CustomSlotsAreStoredAtOnce) {
    load();
    click("keyBtn_");
    press("添加到颜色");
    // The slot is in the file right after the click, with neither OK nor Apply pressed.
    EXPECT_EQ(userValue("selfDefineColor/selfDefineBtn_1"), "#3C2EFF");
    click("pushButton_41");
    EXPECT_EQ(text("Hex"), "#E6F3E8");
    press("添加到颜色");
    // Slot 1 is taken, so the second colour goes to the next free one.
    EXPECT_EQ(userValue("selfDefineColor/selfDefineBtn_2"), "#E6F3E8");

    // A stored slot picks its colour and can be deleted; the freed slot is the next one filled.
    click("selfDefineBtn_1");
    EXPECT_EQ(text("Hex"), "#3C2EFF");
    QPushButton* remove = buttonOf(page.get(), "删除颜色");
    // Deleting is possible while a stored slot is selected; after the delete the button is
    // disabled again.
    EXPECT_TRUE(remove->isEnabled());
    remove->click();
    EXPECT_EQ(userValue("selfDefineColor/selfDefineBtn_1"), "");
    EXPECT_FALSE(remove->isEnabled());
    click("pushButton_10");
    press("添加到颜色");
    EXPECT_EQ(userValue("selfDefineColor/selfDefineBtn_1"), "#184D95");
    // White counts as empty.
    click("pushButton_61");
    press("添加到颜色");
    EXPECT_EQ(userValue("selfDefineColor/selfDefineBtn_3"), "#FFFFFF");
    click("pushButton_70");
    press("添加到颜色");
    // The #FFFFFF just stored leaves slot 3 free, so this colour replaces it there and does not go
    // to slot 4.
    EXPECT_EQ(userValue("selfDefineColor/selfDefineBtn_3"), "#191919");
}

TEST_F(UserPage, FullSlotsTakeNothingUnlessOneIsSelected) {
    // The number is padded to two digits, so slot 5 holds #000005 and slot 20 holds #000020. None
    // of them is white, which would count as free. They are written before load so that the page
    // starts with full slots.
    for (int i = 1; i <= 20; ++i)
        colour::writeValue(colour::userFilePath(), QStringLiteral("selfDefineColor/selfDefineBtn_%1").arg(i),
                           QStringLiteral("#0000%1").arg(i, 2, 10, QLatin1Char('0')));
    load();
    QFile file(colour::userFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The whole file is compared, so a write to any key would show, not only one to a slot.
    const QByteArray before = file.readAll();
    file.close();
    click("pushButton_30");
    press("添加到颜色");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    file.close();
    click("selfDefineBtn_5");
    EXPECT_EQ(text("Hex"), "#000005");
    click("pushButton_30");
    press("添加到颜色");
    // A selected slot is overwritten even though it is full, and the check on slot 6 shows that
    // its neighbour is left alone.
    EXPECT_EQ(userValue("selfDefineColor/selfDefineBtn_5"), "#8B00FF");
    EXPECT_EQ(userValue("selfDefineColor/selfDefineBtn_6"), "#000006");
    // The button stays checked although its slot no longer takes the next colour, so the checked
    // state does not tell where an add will go.
    EXPECT_TRUE(child<QPushButton>(page.get(), "selfDefineBtn_5")->isChecked());
    // The selection was used up: the next add finds no free slot.
    click("pushButton_1");
    press("添加到颜色");
    EXPECT_EQ(userValue("selfDefineColor/selfDefineBtn_5"), "#8B00FF");
}

TEST_F(UserPage, RestoreTakesTheStoredSchemeColourOfTheCurrentElement) {
    colour::writeSchemeFile();
    setFlag("1");
    load();
    click("keyBtn_");
    press("恢复默认");
    EXPECT_EQ(text("Hex"), "#695EFF");
    EXPECT_TRUE(child<QLabel>(page.get(), "keyLabel_")->text().contains("#695EFF"));
    // Nothing is stored before OK or Apply.
    EXPECT_EQ(userValue("baseColor/keywordcolor"), "#3C2EFF");
    // The flag changes under the open page, so the restore has to read it from the file at each
    // click and not keep the one from loading.
    setFlag("0");
    press("恢复默认");
    EXPECT_EQ(text("Hex"), "#3C2EFF");
    // 4 names no scheme. The restore then gives an empty hex text and 0 in the R box, whereas OK
    // on the scheme page falls back to the classical scheme for an unknown flag.
    setFlag("4");
    press("恢复默认");
    EXPECT_EQ(text("Hex"), "");
    EXPECT_EQ(text("R"), "0");
}

TEST_F(UserPage, UnusableFilesShowEmptyTextsAndLoseNothing) {
    // A folder at the path of each file keeps it from being opened as a file, even for a user whom
    // file permissions would not stop.
    ASSERT_TRUE(QDir().mkpath(colour::schemeFilePath()));
    ASSERT_TRUE(QDir().mkpath(colour::userFilePath()));
    load();
    EXPECT_EQ(text("Hex"), "");
    EXPECT_TRUE(child<QLabel>(page.get(), "keyLabel_")->text().endsWith("1.2;'></span></html>"));
    QSignalSpy applied(page.get(), &ZxSelfDefine::SendApplyBtnClicked);
    click("pushButton_20");
    press("添加到颜色");
    press("应用");
    press("恢复默认");
    // Apply sends its signal even though nothing could be stored.
    EXPECT_EQ(applied.size(), 1);
    EXPECT_TRUE(QDir(colour::userFilePath()).isEmpty());
    ZxDefaultColorSetting scheme;
    // With no flag to read the page opens on the classical card, unlike a stored but unknown flag,
    // which checks neither.
    EXPECT_TRUE(scheme.findChild<QPushButton*>("upDefaultStyle_")->isChecked());
    buttonOf(&scheme, "确定")->click();
    EXPECT_TRUE(QDir(colour::schemeFilePath()).isEmpty());
}

TEST_F(UserPage, ElementButtonsWidenOutsideChineseLocales) {
    load();
    // The expected width follows the system locale of the machine, so one run covers just one of
    // the two cases.
    const int wide = QLocale::system().name() == "zh_CN" ? 140 : 168;
    EXPECT_EQ(child<QPushButton>(page.get(), "commonBtn_")->width(), 140);
    EXPECT_EQ(child<QPushButton>(page.get(), "commentBtn_")->width(), 140);
    // These four take the wider size, while the two buttons above keep 140 in either case.
    for (const char* name : {"varBtn_", "charBtn_", "functionBtn_", "stringBtn_"})
        EXPECT_EQ(child<QPushButton>(page.get(), name)->width(), wide) << name;
    // Both pages found their style sheets among the resources.
    EXPECT_TRUE(page->styleSheet().contains("selfDefineBtn_"));
    EXPECT_TRUE(ZxDefaultColorSetting().styleSheet().contains("upDefaultStyle_"));
}
