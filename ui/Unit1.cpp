/*
 * Connects the main window's controls and buttons to the check digit routines, the product page
 * and the help window. Publish registers the controls and click handlers by name, which has to
 * happen before a click can find its fields filled. Five calculators then take one path: the
 * handler hands its routine, input field and result field to showResult. The ISBN handler does
 * this work itself because its routine gives two results. Handlers reach the controls through the
 * global Form1, so it must point to the live window.
 */
#include "Unit1.h"

#include "Unit2.h"
#include "engine/checkdigit.h"
#include "siteweb.h"

// Null until code outside this file sets it; the handlers dereference it without a test.
TForm1* Form1 = nullptr;

namespace {

// Puts the check routine's answer for the input field into the result
// field; a refused value clears what the result field showed.
void showResult(void (*routine)(const std::string&, std::string&), const TEdit& input, TEdit& output)
{
    // Starts empty on each click, so a routine that writes nothing blanks the output field instead
    // of leaving an earlier answer beside a new input.
    std::string result;
    routine(input.Text(), result);
    output.SetText(result);
}

} // namespace

void TForm1::Publish(TPublication& p)
{
    // The strings repeat the member names as plain text, so renaming a member does not change its
    // published name; edit both together.
    p.Field("DegradeClass1", DegradeClass1);
    p.Field("gcalculEan13", gcalculEan13);
    p.Field("labvalean13", labvalean13);
    p.Field("evalean13sanscle", evalean13sanscle);
    p.Field("bcalculcleean13", bcalculcleean13);
    p.Field("labresan13", labresan13);
    p.Field("evaleurean13", evaleurean13);
    p.Field("gcalculEan8", gcalculEan8);
    p.Field("labvalean8", labvalean8);
    p.Field("evalean8sanscle", evalean8sanscle);
    p.Field("bcalculcleean8", bcalculcleean8);
    p.Field("labresan8", labresan8);
    p.Field("evaleurean8", evaleurean8);
    p.Field("gcalculupca", gcalculupca);
    p.Field("labvalupca", labvalupca);
    p.Field("evalupcasanscle", evalupcasanscle);
    p.Field("bcalculcleupca", bcalculcleupca);
    p.Field("labresupca", labresupca);
    p.Field("evaleurupca", evaleurupca);
    p.Field("gcalculEan14", gcalculEan14);
    p.Field("labvalean14", labvalean14);
    p.Field("evalean14sanscle", evalean14sanscle);
    p.Field("bcalculcleean14", bcalculcleean14);
    p.Field("labresan14", labresan14);
    p.Field("evaleurean14", evaleurean14);
    p.Field("gcalculSSCC", gcalculSSCC);
    p.Field("labvalsscc", labvalsscc);
    p.Field("evalssccsanscle", evalssccsanscle);
    p.Field("bcalculclesscc", bcalculclesscc);
    p.Field("labressscc", labressscc);
    p.Field("evaleursscc", evaleursscc);
    p.Field("gcalculISBN", gcalculISBN);
    p.Field("labvalisbn", labvalisbn);
    p.Field("evalisbnsanscle", evalisbnsanscle);
    p.Field("bcalculcleisbn", bcalculcleisbn);
    p.Field("labresisbn", labresisbn);
    p.Field("evaleurisbn", evaleurisbn);
    p.Field("labreseanisbn", labreseanisbn);
    p.Field("evaleureanisbn", evaleureanisbn);
    p.Field("StatusBar1", StatusBar1);
    p.Field("BitBtn1", BitBtn1);
    p.Field("BitBtn2", BitBtn2);
    p.Field("BitBtn3", BitBtn3);
    p.Field("XPManifest1", XPManifest1);

    // Handlers are bound to this instance while their bodies use Form1, so both must be the same
    // object.
    p.Handler("bcalculcleean13Click", this, &TForm1::bcalculcleean13Click);
    p.Handler("bcalculcleean8Click", this, &TForm1::bcalculcleean8Click);
    p.Handler("bcalculcleupcaClick", this, &TForm1::bcalculcleupcaClick);
    p.Handler("bcalculcleean14Click", this, &TForm1::bcalculcleean14Click);
    p.Handler("bcalculclessccClick", this, &TForm1::bcalculclessccClick);
    p.Handler("bcalculcleisbnClick", this, &TForm1::bcalculcleisbnClick);
    p.Handler("BitBtn1Click", this, &TForm1::BitBtn1Click);
    p.Handler("BitBtn2Click", this, &TForm1::BitBtn2Click);
    p.Handler("BitBtn3Click", this, &TForm1::BitBtn3Click);
}

void TForm1::bcalculcleean13Click(TObject*)
{
    showResult(calculcleean13, *Form1->evalean13sanscle, *Form1->evaleurean13);
}

void TForm1::bcalculcleean8Click(TObject*)
{
    showResult(calculcleean8, *Form1->evalean8sanscle, *Form1->evaleurean8);
}

void TForm1::bcalculcleupcaClick(TObject*)
{
    showResult(calculcleupca, *Form1->evalupcasanscle, *Form1->evaleurupca);
}

void TForm1::bcalculcleean14Click(TObject*)
{
    showResult(calculcleean14, *Form1->evalean14sanscle, *Form1->evaleurean14);
}

void TForm1::bcalculclessccClick(TObject*)
{
    showResult(calculclesscc, *Form1->evalssccsanscle, *Form1->evaleursscc);
}

// Cannot go through showResult, whose routine type has a single output string. Both results come
// from one call on one input, and both fields are rewritten on each click, so they stay a matching
// pair.
void TForm1::bcalculcleisbnClick(TObject*)
{
    std::string isbn;
    std::string ean;
    calculcleisbnean(Form1->evalisbnsanscle->Text(), isbn, ean);
    Form1->evaleurisbn->SetText(isbn);
    Form1->evaleureanisbn->SetText(ean);
}

void TForm1::BitBtn1Click(TObject*)
{
    // The returned bool is dropped: with no registered command line for HTML documents, the click
    // ends without a message.
    ouvrirsiteweb(ProductPageAddress());
}

void TForm1::BitBtn2Click(TObject*)
{
    // Form2 must already exist here, since this handler shows the window but does not create it.
    Form2->ShowModal();
}

void TForm1::BitBtn3Click(TObject*)
{
    Form1->Close();
}
