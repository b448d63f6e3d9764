#pragma once
// The configuration lines the player reads or writes, by what they hold.
// Lines are counted from 0; "Shown" and the other switches are on for "*".

namespace velora {

enum ConfigLine : int {
  kWindowLeft = 0,  // written at exit only
  kWindowTop = 1,
  kGameName = 4,
  kRegisterCount = 5,
  kStartScript = 6,
  kCurrentScript = 7,
  kReturnScript = 8,
  kCurrentObject = 9,
  kCurrentLocation = 10,
  kWindowAreaWidth = 11,
  kWindowAreaHeight = 12,
  kOpeningPicture = 13,
  kBackdropPicture = 14,
  kFontFace = 15,  // the text style
  kFontSize = 16,
  kCommandScript = 17,  // the typed-command parser's
  kBackgroundColour = 18,
  kTextColour = 19,
  kLinkColour = 20,
  kHoverColour = 21,
  kDisplayAreaLeft = 22,
  kDisplayAreaTop = 23,
  kDisplayAreaWidth = 24,
  kDisplayAreaHeight = 25,
  kDisplayMode = 26,
  kMessageLineLeft = 27,
  kMessageLineTop = 28,
  kMessageLineWidth = 29,
  kMessageLineHeight = 30,
  kTextPageFontFace = 32,
  kTextPageFontSize = 33,
  kTextPageTextColour = 34,
  kMessageLineShown = 35,
  kCommandLineLeft = 36,
  kCommandLineTop = 37,
  kCommandLineWidth = 38,
  kCommandLineHeight = 39,
  kCommandLineBackground = 40,
  kCommandLineFontFace = 41,
  kCommandLineFontSize = 42,
  kCommandLineTextColour = 43,
  kCommandLineShown = 44,
  kCommandPanelLeft = 45,
  kCommandPanelTop = 46,
  kCommandPanelWidth = 47,
  kCommandPanelHeight = 48,
  kTextBoxWidth = 49,
  kTextBoxHeight = 50,
  kHtmlPageWidth = 51,
  kHtmlPageHeight = 52,
  kCommandPanelShown = 53,
  kTextPageStyle = 57,
  kScenePanelWidth = 58,
  kScenePanelHeight = 59,
  kExitButtonLeft = 64,
  kExitButtonTop = 65,
  kExitButtonPicture = 66,
  kFontStyle = 67,  // the text style
  kCommandLineStyle = 68,
  kExitCaptionFontFace = 69,
  kExitCaptionFontSize = 70,
  kExitCaptionTextColour = 71,
  kExitCaptionText = 72,
  kUnknownCommandAnswer = 73,
  kAnswerHeading = 74,
  kUnknownCommandScript = 75,  // on the HTML page
  kF1Text = 76,
  kF2Text = 77,
  kF4Text = 78,
  kLanguage = 79,
  kScrambled = 91,  // "x": the scripts are scrambled
  kTextEffect = 92,
  kRectangularWindow = 93,
  kCommandPanelColour = 94,  // empty: the background colour
  kKept = 95,                // read at start-up, written back unchanged
  kMapWidth = 96,
  kMapHeight = 97,
  kFetchBeforeUse = 103,
  kFetchFileList = 104,
  kCompareDates = 105,
};

}  // namespace velora
