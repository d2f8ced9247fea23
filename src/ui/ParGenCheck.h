#pragma once
// The checks made on the communication parameters before ParGen.xml is written.
#include <QString>

class TParControls;

// True (an error) when the name holds anything but the digits and the letters A to Z, a to z.
bool Check_Device_Name(const QString& Name);

// The first check that fails, in their fixed order: the message shown, the edit it names and, for a character
// the file cannot hold, where in the text it stands (-1 for a whole text). An empty Message: every check passes.
struct TParFault {
    QString Message;
    QString Control;
    qsizetype At = -1;
};
TParFault First_ParGen_Fault(const TParControls& controls);
