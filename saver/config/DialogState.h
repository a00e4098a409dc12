#pragma once

namespace orvia {

class SlideshowEngine;

// The configuration window's dialog state: while a dialog is open, or while the
// description box has the focus, the preview slideshow is stopped and the window's own
// keys are off, so nothing changes the shown file under the dialog. Brackets nest;
// only the outermost one stops and restores.
class DialogState {
public:
    // What a bracket does beyond the slideshow, the keys and the focus.
    struct Options {
        // The displayed file is unloaded for the dialog (it may change or remove it).
        bool unloadFile = false;
        // Afterwards the focused file is shown again.
        bool showFocusedFile = false;
    };

    // The engine must outlive the state.
    explicit DialogState(SlideshowEngine& engine) : engine_(engine) {}

    void BeginDialogDisplay(Options options);
    // `filesChanged`: the dialog changed files, so the folder is listed again (folder
    // source) or the views refreshed; a rename that asked for a new listing counts too.
    void EndDialogDisplay(bool filesChanged);

    // The window's own keys are off while this is true.
    bool active() const { return depth_ > 0; }

    // One dialog's bracket, ended when it goes out of scope.
    class Scope {
    public:
        Scope(DialogState& state, Options options) : state_(state) { state_.BeginDialogDisplay(options); }
        explicit Scope(DialogState& state) : Scope(state, Options{}) {}
        ~Scope() { state_.EndDialogDisplay(filesChanged_); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

        void filesChanged() { filesChanged_ = true; }

    private:
        DialogState& state_;
        bool filesChanged_ = false;
    };

private:
    void refreshFiles();

    SlideshowEngine& engine_;
    int depth_ = 0;
    int rememberedKey_ = -1;
    bool filesChanged_ = false;
    bool showFocusedFile_ = false;
};

}  // namespace orvia
