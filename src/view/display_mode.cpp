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
  } else if (mode == "2" || mode == "3") {
    Input->SetVisible(false);
    Abok1->ShowPage(mode);
    PumpMessages();
  }
}

}  // namespace velora
