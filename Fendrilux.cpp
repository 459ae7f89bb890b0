// The program: the application object, its two windows and the message loop.
#include "platform/forms.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    try {
        TApplication application;
        Application->Initialize();
        Application->SetTitle("Movastrin");
        Application->CreateForm(Form1);
        Application->CreateForm(Form2);
        Application->Run();
    } catch (const std::exception& error) {
        // The windows could not be built: nothing can run.
        MessageBoxA(nullptr, error.what(), "Fendrilux", MB_OK | MB_ICONERROR);
        return 1;
    }
    return 0;
}
