// The host plays the user at the dialogs the plug-in opens, with the answers
// the script queued (QueueUserInput).
//
// On Linux the framework's dialogs take those answers themselves from the
// stand-in's queue: there is nothing to start (linux/dialog_player.cpp).
//
// The Windows test host plays the user at the system's dialog windows
// (win32/dialog_player.cpp). A hook sees every top-level window with a
// caption that opens in the host's thread; while such a dialog is up, a
// timer of the host hands it the answers, one at a time, as a person would
// give them:
//   set NAME TEXT    types TEXT into the field the label NAME stands before
//                    (WM_SETTEXT) and goes on to the next control
//   ok | cancel      presses the button captioned "OK" | "Cancel" (BM_CLICK)
//   enter | esc | tab    the key, to the focused control
//   key K            a key: Tab, Shift+Tab, Enter, Esc, Backspace, Delete,
//                    Home, End, Left, Right, or Alt+LETTER
//   close            the close box
// and in dialogs of the framework, whose controls carry their names:
//   type NAME TEXT   focuses the field NAME as Tab does and types TEXT
//   click NAME       clicks the button or speed button NAME
//   expect NAME TEXT refused unless NAME (or the Caption) reads TEXT, a
//                    speed button its tooltip
// An answer the host's input hook takes (a snapshot) goes there first. When
// nothing more is queued the dialog gets the close box. A refused answer
// (no such field or button, or OK that the dialog answers with a message
// box and stays open) is recorded with the refused inputs, and a dialog
// left without answers with the unanswered dialogs.
#pragma once

namespace liveqr {

// Starts playing the user for the calling thread; Stop ends it.
void StartDialogPlayer();
void StopDialogPlayer();

}  // namespace liveqr
