/*
 * Gives the main window a factory for each dialog instead of building the dialogs here. A factory
 * stays idle until its form name is first asked for; it then asks the main window for the helper
 * windows it names, creates the form and returns it with a callback for language changes. The boot
 * window has a second way in, through a hook that asks for it by name like any other caller.
 */
#include "app/ProgramWindows.h"

#include "tables/fieldbus/UDNet.h"
#include "tables/fieldbus/UDefOffset.h"
#include "tables/fieldbus/UKNXAccess.h"
#include "tables/fieldbus/UMQTT_Set_Topic.h"
#include "tables/fieldbus/UReceiveCAN.h"
#include "tables/fieldbus/UReceiveJ1939.h"
#include "tables/fieldbus/UReceiveNMEA.h"
#include "tables/fieldbus/USNMPManagerAccess.h"
#include "tables/fieldbus/USNMP_Trap_Access.h"
#include "tables/fieldbus/USet_PDO_Access.h"
#include "tables/fieldbus/USet_SDO_Client_Access.h"
#include "tables/fieldbus/USet_SDO_Server_Access.h"
#include "tables/fieldbus/UTopicTemplate.h"
#include "tables/fieldbus/UTransmitCAN.h"
#include "tables/fieldbus/UTransmitJ1939.h"
#include "tables/fieldbus/UTransmitNMEA.h"
#include "tables/ip/UBACnetAccess.h"
#include "tables/ip/UBACnetSlaveSetAccess.h"
#include "tables/ip/UBACnet_Eng_Unit.h"
#include "tables/ip/UIEC61850_Variables.h"
#include "tables/ip/UImportEDEFile.h"
#include "tables/ip/UModbus_TCP_Master_Set_Access.h"
#include "tables/ip/USetAccess.h"
#include "tables/ip/UTLS_Server_Known_Cert.h"
#include "ui/UAbout.h"
#include "ui/UBoot.h"
#include "ui/UNew_Project.h"
#include "ui/UOpenConf.h"
#include "ui/UParGen.h"
#include "ui/UProfinetFileName.h"
#include "ui/USoftOptions.h"
#include "ui/UVostrelanteFirmWare.h"

#include <QStringList>
#include <initializer_list>

namespace {

// Registers a window that follows language changes, made on its first use after the Helpers it reaches
// for while open (they are found through their own form variables).
template <typename TWindow>
void Add(TFVostrelanteFirmWare& main, const char* name, std::initializer_list<const char*> Helpers = {})
{
    // The closure needs its own copy of the names: the array behind an initializer_list is gone
    // once the Add call ends, long before the factory runs.
    const QStringList helpers(Helpers.begin(), Helpers.end());
    // The main window is captured by reference, so the factory must not run after that window is
    // destroyed.
    main.Add_Window(QString::fromLatin1(name), [&main, helpers]() -> TFVostrelanteFirmWare::Made_Window {
        for (const QString& helper : helpers)
            main.Window(helper);
        auto* form = new TWindow(&main);
        // The callback holds a bare pointer to the form and must not be called once the form is
        // deleted.
        return {form, [form] { form->Set_Lang(); }};
    });
}

} // namespace

void Create_Program_Windows(TFVostrelanteFirmWare& main)
{
    // One line per window, in the order their language is switched.
    Add<TFNew_Project>(main, "FNew_Project");
    Add<TFOpenConf>(main, "FOpenConf");
    // Registered by hand because Add would call Set_Lang on the form; here the callback is left
    // empty.
    main.Add_Window(QStringLiteral("FAbout"), [&main]() -> TFVostrelanteFirmWare::Made_Window {
        return {new TFAbout(&main), {}};   // fixed texts
    });
    Add<TFSoftOptions>(main, "FSoftOptions");
    Add<TFParGen>(main, "FParGen");
    Add<TFProfinetFileName>(main, "FProfinetFileName");
    Add<TFTLS_Server_Known_Cert>(main, "FTLS_Server_Known_Cert");
    Add<TFIEC61850_Variables>(main, "FIEC61850_Variables");
    Add<TFBACnet_Eng_Unit>(main, "FBACnet_Eng_Unit");
    Add<TFBACnetSlaveSetAccess>(main, "FBACnetSlaveSetAccess", {"FBACnet_Eng_Unit"});
    Add<TFReceiveCAN>(main, "FReceiveCAN");
    Add<TFDNet>(main, "FDNet");
    Add<TFDefOffset>(main, "FDefOffset");
    Add<TFReceiveJ1939>(main, "FReceiveJ1939");
    Add<TFTransmitJ1939>(main, "FTransmitJ1939");
    Add<TFReceiveNMEA>(main, "FReceiveNMEA");
    Add<TFTransmitNMEA>(main, "FTransmitNMEA");
    Add<TFTransmitCAN>(main, "FTransmitCAN");
    Add<TFSet_PDO_Access>(main, "FSet_PDO_Access");
    Add<TFSet_SDO_Client_Access>(main, "FSet_SDO_Client_Access");
    Add<TFSet_SDO_Server_Access>(main, "FSet_SDO_Server_Access");
    Add<TFSetAccess>(main, "FSetAccess");
    Add<TFModbus_TCP_Master_Set_Access>(main, "FModbus_TCP_Master_Set_Access");
    Add<TFKNXAccess>(main, "FKNXAccess");
    // The helper is registered one line further down. That works because its name is looked up
    // when the factory runs, not now.
    Add<TFMQTT_Set_Topic>(main, "FMQTT_Set_Topic", {"FTopicTemplate"});
    Add<TFTopicTemplate>(main, "FTopicTemplate");
    Add<TFSNMPManagerAccess>(main, "FSNMPManagerAccess");
    Add<TFSNMP_Trap_Access>(main, "FSNMP_Trap_Access");
    Add<TFBACnetAccess>(main, "FBACnetAccess", {"FImportEDEFile"});
    Add<TFImportEDEFile>(main, "FImportEDEFile");
    Add<TFBoot>(main, "FBoot");
    // The second number is ignored. Asking by name makes the boot window if this is its first use,
    // and the cast gives null, so nothing is shown, if the result is no TFBoot.
    main.OnShowBoot = [&main](std::uint32_t BACnetType, std::uint32_t) {
        if (auto* boot = dynamic_cast<TFBoot*>(main.Window(QStringLiteral("FBoot"))))
            boot->Show_Update(BACnetType);
    };
}
