#pragma once
// The main window: its 29 controls and the binding of their events to its
// handlers. The handlers' bodies live together in handlers.cpp; what they do
// beyond the toolkit is the flow both front ends share (flow/event_flow.h),
// which reaches the fields and marks through this window as its FrontEnd.

#include "core/size_model.h"
#include "flow/event_flow.h"
#include "texts/window_texts.h"
#include "ui/toolkit/tform.h"

#include <QString>

namespace rasterlot {

class TBitBtn;
class TEdit;
class TGroupBox;
class TImage;
class TLabel;
class TPanel;
class TRadioGroup;

class TFormRasterlot : public TForm, private FrontEnd {
    Q_OBJECT
public:
    // Builds every control; binds the handlers last, so none runs meanwhile.
    // `startResolution` is the start text of EditDpi; only tests pass another
    // (one that fails, to see a failure in FormShow).
    explicit TFormRasterlot(
        QWidget* parent = nullptr,
        const QString& startResolution = QString::fromUtf8(texts::StartResolution));

    // The one size model of the program; only the handlers change it.
    SizeModel Model;

    TGroupBox* BoxMM = nullptr;
    TGroupBox* BoxPixel = nullptr;
    TGroupBox* BoxAufloesung = nullptr;
    TRadioGroup* RadioGroupMm = nullptr;
    TRadioGroup* RadioGroupPx = nullptr;
    TEdit* EditDpi = nullptr;
    TImage* Image1 = nullptr;
    TBitBtn* ButtonCMPx = nullptr;
    TBitBtn* ButtonPxCm = nullptr;
    TLabel* Label6 = nullptr;
    TBitBtn* BitBtn1 = nullptr;
    TBitBtn* BitBtn_iNet = nullptr;
    TPanel* Panel1 = nullptr;
    TLabel* Label2 = nullptr;
    TEdit* EditMMLang = nullptr;
    TLabel* Label3 = nullptr;
    TEdit* EditMMKurz = nullptr;
    TPanel* Panel2 = nullptr;
    TLabel* Label7 = nullptr;
    TEdit* EditPxMio = nullptr;
    TLabel* Label8 = nullptr;
    TLabel* Label4 = nullptr;
    TEdit* EditMByte = nullptr;
    TLabel* Label1 = nullptr;
    TPanel* Panel3 = nullptr;
    TEdit* EditPxLang = nullptr;
    TLabel* Label5 = nullptr;
    TEdit* EditPxKurz = nullptr;
    TLabel* Label9 = nullptr;

    void RadioGroupMmClick(TObject* Sender);
    void EditMMKurzChange(TObject* Sender);
    void EditMMLangChange(TObject* Sender);
    void FormShow(TObject* Sender);
    void RadioGroupPxClick(TObject* Sender);
    void ButtonCMPxClick(TObject* Sender);
    void EditPxLangChange(TObject* Sender);
    void EditPxKurzChange(TObject* Sender);
    void EditDpiChange(TObject* Sender);
    void ButtonPxCmClick(TObject* Sender);
    void BitBtn1Click(TObject* Sender);
    void Image1Click(TObject* Sender);
    void FormDropFiles(TObject* Sender, const QList<QUrl>& Urls);

    // The picture at `path`: its long and short side written into the pixel
    // fields as if typed, then what "&Drucken" does. Everything is checked
    // first; a failure names the file and leaves every field and value as it was.
    void OpenPicture(const QString& path);
    // OpenPicture as soon as the event loop runs, through the catch point: the
    // picture named on the command line, its failure shown over the window.
    void OpenPictureLater(const QString& path);

protected:
    // A locale change: DecimalMark is read again; shown texts keep their mark.
    void changeEvent(QEvent* event) override;

private:
    // The flow's view of the controls: the edit of each field, the radio group
    // of each side, "&Drucken".
    TEdit& EditOf(Field field) const;
    TRadioGroup& GroupOf(Group group) const;
    std::string FieldText(Field field) const override;
    void WriteField(Field field, const std::string& text) override;
    int GroupMark(Group group) const override;
    void SetGroupMark(Group group, int index) override;
    void PressPrint() override;

    EventFlow Flow{Model, *this};

    void createWindow();
    void createImage();
    void createAnalogBox();
    void createDigitalBox();
    void createResolutionBox(const QString& startResolution);
    void createLinkButton();
    void setAccessibleNames();
    void bindEvents();
};

} // namespace rasterlot
