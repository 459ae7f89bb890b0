// The main window: six calculators, the product-page and help buttons,
// Quit and the status bar, over the gradient backdrop.
#pragma once

#include "backdrop/Degradeur.h"
#include "platform/forms.h"

// Holds the pointers and handlers that Publish exposes by name. A new control or button needs a
// member here and a matching line in Publish, or it stays out of that registration.
class TForm1 : public TForm {
public:
    static constexpr const char* ClassName = "TForm1";
    using TForm::TForm;

    // These pointers start null, and the click handlers use them unchecked, so they must be filled
    // before the window takes input.
    TDegradeClass* DegradeClass1 = nullptr;
    TGroupBox* gcalculEan13 = nullptr;
    TLabel* labvalean13 = nullptr;
    // In each calculator the field ending in "sanscle" is the one read, and the one starting with
    // "evaleur" receives the result.
    TEdit* evalean13sanscle = nullptr;
    TBitBtn* bcalculcleean13 = nullptr;
    TLabel* labresan13 = nullptr;
    TEdit* evaleurean13 = nullptr;
    TGroupBox* gcalculEan8 = nullptr;
    TLabel* labvalean8 = nullptr;
    TEdit* evalean8sanscle = nullptr;
    TBitBtn* bcalculcleean8 = nullptr;
    TLabel* labresan8 = nullptr;
    TEdit* evaleurean8 = nullptr;
    TGroupBox* gcalculupca = nullptr;
    TLabel* labvalupca = nullptr;
    TEdit* evalupcasanscle = nullptr;
    TBitBtn* bcalculcleupca = nullptr;
    TLabel* labresupca = nullptr;
    TEdit* evaleurupca = nullptr;
    TGroupBox* gcalculEan14 = nullptr;
    TLabel* labvalean14 = nullptr;
    TEdit* evalean14sanscle = nullptr;
    TBitBtn* bcalculcleean14 = nullptr;
    TLabel* labresan14 = nullptr;
    TEdit* evaleurean14 = nullptr;
    TGroupBox* gcalculSSCC = nullptr;
    TLabel* labvalsscc = nullptr;
    TEdit* evalssccsanscle = nullptr;
    TBitBtn* bcalculclesscc = nullptr;
    TLabel* labressscc = nullptr;
    TEdit* evaleursscc = nullptr;
    TGroupBox* gcalculISBN = nullptr;
    TLabel* labvalisbn = nullptr;
    TEdit* evalisbnsanscle = nullptr;
    TBitBtn* bcalculcleisbn = nullptr;
    TLabel* labresisbn = nullptr;
    TEdit* evaleurisbn = nullptr;
    // Second result pair, found only in the ISBN group: the same click fills evaleurisbn and this
    // group's evaleureanisbn.
    TLabel* labreseanisbn = nullptr;
    TEdit* evaleureanisbn = nullptr;
    TStatusBar* StatusBar1 = nullptr;
    TBitBtn* BitBtn1 = nullptr;
    TBitBtn* BitBtn2 = nullptr;
    TBitBtn* BitBtn3 = nullptr;
    TXPManifest* XPManifest1 = nullptr;

    // The handlers share one signature so that Publish can register them alike; their bodies
    // ignore Sender.
    void bcalculcleean13Click(TObject* Sender);
    void bcalculcleean8Click(TObject* Sender);
    void bcalculcleupcaClick(TObject* Sender);
    void bcalculcleean14Click(TObject* Sender);
    void bcalculclessccClick(TObject* Sender);
    void bcalculcleisbnClick(TObject* Sender);
    void BitBtn1Click(TObject* Sender);
    void BitBtn2Click(TObject* Sender);
    void BitBtn3Click(TObject* Sender);

protected:
    void Publish(TPublication& publication) override;
};

// Defined in Unit1.cpp, where it starts as null.
extern TForm1* Form1;
