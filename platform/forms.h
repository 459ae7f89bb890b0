// Windows built from text form resources, and the application object that
// owns them and runs the message loop.
#pragma once

#include "stdctrls.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

// What a form class makes known to the reader of its resource: the
// components it keeps a member for, and its event handlers, by name.
class TPublication {
public:
    template <class T>
    void Field(const char* name, T*& field)
    {
        fields_[name] = [&field](TComponent* component) {
            field = dynamic_cast<T*>(component);
            return field != nullptr;
        };
        classes_[T::ClassName] = [](TComponent* owner) { return std::make_unique<T>(owner); };
    }

    template <class Form>
    void Handler(const char* name, Form* form, void (Form::*method)(TObject*))
    {
        handlers_[name] = [form, method](TObject* sender) { (form->*method)(sender); };
    }

    // Creates a component of a class named by a published field, or nullptr.
    std::unique_ptr<TComponent> CreateComponent(const std::string& className, TComponent* owner) const;
    // Sets the field of that name; false when the component has another class.
    bool BindField(const std::string& name, TComponent* component) const;
    const TNotifyEvent* FindHandler(const std::string& name) const;
    std::vector<std::string> FieldNames() const;

private:
    std::map<std::string, std::function<bool(TComponent*)>> fields_;
    std::map<std::string, std::function<std::unique_ptr<TComponent>(TComponent*)>> classes_;
    std::map<std::string, TNotifyEvent> handlers_;
};

enum class TFormBorderStyle { bsSizeable, bsDialog };
enum class TPosition { poDesigned, poScreenCenter };
constexpr int mrNone = 0;
constexpr int mrCancel = 2;

class TForm : public TCaptionedControl {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    TFormBorderStyle BorderStyle = TFormBorderStyle::bsSizeable;
    TPosition Position = TPosition::poDesigned;
    int ModalResult = mrNone;

    void Show();
    void Hide();
    // Shows the form and runs messages until it closes; the program's other
    // windows take no input meanwhile.
    int ShowModal();
    // Ends a modal run, hides another form, and ends the program for the main form.
    void Close();

    // Reads the resource named after the form class (upper case) and
    // creates the components and their windows; the form stays hidden.
    void LoadFromResource(const std::string& className);
    void ReadProperty(const FormProperty& property, const TFormReader& reader) override;
    // Also the window's icons, drawn for the resolution.
    void ScaleTo(int dpi) override;

protected:
    virtual void Publish(TPublication& publication) = 0;
    void GetCreateParams(CreateParams& params) override;
    void HandleCreated() override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // A form scales its client area; its place is the screen's business.
    void ScaleBounds() override;

private:
    class Icon;
    void LoadIcons(const std::string& name);
    void SetIcons();
    // The client area of the layout at the form's resolution.
    SIZE ScaledClientSize(DWORD style, DWORD exStyle) const;
    void DpiChanged(int dpi, const RECT& suggested);
    void CreateChildren(TWinControl& parent, const std::vector<FormObject>& objects, const TPublication& publication,
                        const std::string& source);
    void ReadProperties(TComponent& component, const FormObject& object, const TPublication& publication,
                        const std::string& source);

    std::string className_;
    std::string iconName_ = "MAINICON"; // without one of its own, the application's
    int clientWidth_ = -1;
    int clientHeight_ = -1;
    bool modal_ = false;
    HWND lastFocus_ = nullptr;
    std::unique_ptr<Icon> bigIcon_;
    std::unique_ptr<Icon> smallIcon_;
};

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    void Initialize();
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title);

    template <class T>
    void CreateForm(T*& reference)
    {
        auto form = std::make_unique<T>(this);
        reference = form.get();
        InsertComponent(std::move(form));
        if (!mainForm_)
            mainForm_ = reference;
        reference->LoadFromResource(T::ClassName);
    }

    // Shows the main form and runs messages until the program is ended.
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }
    TForm* MainForm() const { return mainForm_; }
    // The window that stands for the program on the taskbar and owns the forms.
    HWND Handle() const;

    // Runs messages until `done` answers true or the program is ended.
    void ProcessMessagesUntil(const std::function<bool()>& done);
    // Shows the message of an error that escaped an event in a message box.
    void HandleException(std::exception_ptr error);

private:
    class Window;
    std::string title_;
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
    std::unique_ptr<Window> window_;
};

extern TApplication* Application;
