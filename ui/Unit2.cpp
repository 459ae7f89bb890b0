/*
 * Registers the help window's controls and its one button by name, then closes the window when
 * that button is clicked.
 */
#include "Unit2.h"

TForm2* Form2 = nullptr;

void TForm2::Publish(TPublication& p)
{
    p.Field("DegradeClass1", DegradeClass1);
    p.Field("BitBtn1", BitBtn1);
    p.Field("GroupBox1", GroupBox1);
    p.Field("Label1", Label1);
    p.Field("Label2", Label2);
    p.Field("Label3", Label3);
    p.Field("Label4", Label4);
    p.Field("Image1", Image1);
    p.Field("Label6", Label6);
    p.Field("Label7", Label7);
    p.Field("Label5", Label5);
    p.Handler("BitBtn1Click", this, &TForm2::BitBtn1Click);
}

void TForm2::BitBtn1Click(TObject*)
{
    // Acts on the global Form2, which must be set.
    Form2->Close();
}
