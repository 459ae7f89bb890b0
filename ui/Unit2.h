// The help window: a few lines on what the program does, with the key
// picture, over its own gradient. Created hidden and shown modally.
#pragma once

#include "backdrop/Degradeur.h"
#include "platform/forms.h"

class TForm2 : public TForm {
public:
    static constexpr const char* ClassName = "TForm2";
    using TForm::TForm;

    TDegradeClass* DegradeClass1 = nullptr;
    TBitBtn* BitBtn1 = nullptr;
    TGroupBox* GroupBox1 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TImage* Image1 = nullptr;
    TLabel* Label6 = nullptr;
    TLabel* Label7 = nullptr;
    TLabel* Label5 = nullptr;

    void BitBtn1Click(TObject* Sender);

protected:
    void Publish(TPublication& publication) override;
};

extern TForm2* Form2;
