// Entering a display mode: which page the display area shows and how it is set up.
#include "app/form1.h"
#include "platform/application.h"

namespace velora {

void TForm1::SetDisplayMode(const std::string& mode) {
  Input->SetText("");
  areas.ResetGroups();
  monitor_scale = 1.0;
  modelo = mode;
  Abok2->SetVisible(config.IsOn(53));
  const Color background = HexToColor(text_style.background);
  if (mode == "0") {
    Abok1->ShowPage("0");
    Input->SetVisible(config.IsOn(44));
    Abok1->SetSize(Abok1->Width(), config.Int(25));
    MsgMd0->Clear();
    MsgMd0->SetColor(background);
    text_effect = config.Line(92);
    PumpMessages();
  } else if (mode == "1") {
    scene_backing.Fill(background);
    Msg->SetVisible(config.IsOn(35));
    Input->SetVisible(config.IsOn(44));
    Abok1->SetSize(config.Int(24), config.Int(25));
    Msg->Clear();
    Abok1->ShowPage("1");
    PumpMessages();
  } else if (mode == "2") {
    // The browser itself comes with the HTML page; its document starts here.
    Input->SetVisible(false);
    Abok1->ShowPage("2");
    Abok1->SetSize(config.Int(51), config.Int(52));
    html_document.clear();
    PumpMessages();
  } else if (mode == "3") {
    // The text box canvas comes with the text box page.
    Input->SetVisible(false);
    Abok1->ShowPage("3");
    Abok1->SetSize(config.Int(49), config.Int(50));
    text_store.clear();
    text_x = text_y = 0;
    PumpMessages();
  }
  // Mode "4" opens the monitor window, which sets itself up.
}

}  // namespace velora
