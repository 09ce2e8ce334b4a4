// The main window's IPC server: other programs move Orvella to a verse and read it through the
// items of DdeServerConv1 (docs/platform.md, "IPC").

#include "Dde.h"
#include "DdeServer.h"
#include "MainForm.h"

void TOrvella2Form1::CreateDdeServer() {
  // Text from other programs arrives in the program's own code page.
  DdeServerConv1 = new TDdeServerConv(ProgramDdeService(), QStringLiteral("DdeServerConv1"),
                                      TCodePage::Windows1251, this);
  DdeServerConv1->setObjectName(QStringLiteral("DdeServerConv1"));
  // Without a session bus, or with the name held by another program, Orvella works on without
  // its server.
  DdeServerConv1->Register();
}
