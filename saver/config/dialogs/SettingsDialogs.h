#pragma once

class QPushButton;

namespace orvia {

class DisplayPage;
class TfrmMain;

// Opens the settings dialogs from the configuration window's buttons: "Settings..." of
// the multiple photo display, the photo pile and the memory wall on the Display tab,
// and `advanced` ("Advanced..." on the Other tab). The dialogs change the window's
// settings record; Advanced Options also saves it at once.
void ConnectSettingsDialogs(TfrmMain& window, DisplayPage& display, QPushButton& advanced);

}  // namespace orvia
