#pragma once
// The trip definition page of a trip window: the chain area on the left (chains, legs,
// navigation, calculation) and the leg area on the right (means of transport, vehicle, places,
// vehicle share, route details or the mode's explanation, advanced settings per mode and the
// explanation notes). Every control is bound to its leg field; the trip view decides what is
// shown and usable for the current leg. Handlers that belong to the mode choice, places, vehicle
// choice, loads, road types and panels connect to the public members below.
#include "common/side.h"
#include "platform/ui/numberinput.h"
#include "trips/input/rangecheck.h"

#include <QLineEdit>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTextBrowser;
class QToolButton;
class QGridLayout;

namespace vorn::db {
class Dataset;
}
namespace vorn::ui {
class LookupComboBox;
class LookupComboLink;
class LineEditLink;
} // namespace vorn::ui

namespace vorn::trips {

class TripSession;
struct TripViewState;

// A read-only display that tells when it is clicked, gets a key or is entered (the place
// displays open their lists on a click).
class PlaceDisplay : public QLineEdit {
    Q_OBJECT
public:
    explicit PlaceDisplay(QWidget *parent = nullptr);

signals:
    void pressed(); // mouse button down
    void keyPressed(int key);
    void entered(); // focus in

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
};

// The advanced settings that every mode carries: upstream energy, extra consumption and empty
// running with their percentages.
struct SettingsRows {
    QCheckBox *MedregnUpstream = nullptr;
    QCheckBox *MedregnOvrForbrug = nullptr;
    QLineEdit *OvrForbrugPct = nullptr;
    QCheckBox *MedregnTomKorsel = nullptr;
    QLineEdit *TomkorselPct = nullptr;
};

// A load row: maximum, number and percentage.
struct LoadRow {
    QLabel *label = nullptr;
    QLineEdit *max = nullptr;
    QLineEdit *abs = nullptr;
    QLineEdit *pct = nullptr;
};

// The car's consumption per km: the user's figure, the catalogue's and whether the user's counts.
struct ConsumptionRow {
    QLineEdit *user = nullptr; // L100Km, ElPerKm, HybridKmEL
    QLineEdit *catalogue = nullptr; // D_ of the field
    QCheckBox *use = nullptr; // Anv_ of the field
};

class TripDefinitionPage : public QWidget {
    Q_OBJECT
public:
    TripDefinitionPage(TripSession &session, QWidget *parent = nullptr);
    ~TripDefinitionPage() override;

    Side side() const { return m_side; }
    bool passenger() const { return m_side == Side::Passenger; }

    // Applies the trip view of the current leg.
    void applyTripView();
    void apply(const TripViewState &view);
    // Shows the share panel that fits the current leg.
    void UpdateVehSharePanels();
    // Writes what the user has typed into a bound edit into the leg, as leaving the edit does, so
    // that a command that moves on stores it instead of dropping an unchanged-looking row.
    void storeTypedText();
    // Binds the lists whose catalogues exist by now (the side's model windows are made after
    // the trip window); lists already bound stay as they are.
    void bindLists();
    // Binds a list to a catalogue the page does not know by itself (VisBrugerLitra over PTog);
    // its leg field and key stay as laid out.
    void bindList(ui::LookupComboBox *combo, db::Dataset &catalogue);
    // The binding of a list, null until bound: a drop-down handler that filters the catalogue
    // reloads the list's entries through it.
    ui::LookupComboLink *listLink(ui::LookupComboBox *combo) const;

    // Window flags of the panels: while set, the advanced settings and the route details are shown.
    bool advancedSettings = false;
    bool routeDetails = false;

    // The range-checked edit's dialogs and follow-ups; set by the window.
    std::function<double()> ferryShare; // TPFrgF::GetVehShare

    // Chain area.
    QFrame *ChainArea = nullptr;
    QPushButton *NavNyTurBt = nullptr; // "Ny turkæde"
    QLineEdit *eTurnr = nullptr;
    QLineEdit *DBEditKaede_txt = nullptr;
    QPushButton *BtEditKaedeTxt = nullptr; // "..."
    QLineEdit *ChainLoadEdit = nullptr; // UserBlgPers / UserBlgTon: the chain's persons or tonnes
    QPushButton *NavKopierBt = nullptr; // "Kopier kæde"
    QLineEdit *eDelTur = nullptr;
    QLineEdit *DBEditTrip_txt = nullptr;
    QPushButton *NavNyDelturBt = nullptr; // "Ny deltur"
    QPushButton *NavResetBt = nullptr; // "Nulstil deltur"
    QPushButton *NavDeleteBt = nullptr; // "Slet deltur"
    QPushButton *NavFirstBt = nullptr;
    QPushButton *NavPriorBt = nullptr;
    QPushButton *NavNextBt = nullptr;
    QPushButton *NavLastBt = nullptr;
    QPushButton *CalcBt = nullptr; // "Beregn emissioner"
    QPushButton *ResultBt = nullptr; // "Vis resultater", enabled by a calculation run
    QPushButton *Bt_PrintFor = nullptr; // the assumptions report, enabled by a calculation run

    // Leg area: means of transport, vehicle and places.
    QFrame *LegArea = nullptr;
    ui::LookupComboBox *eType = nullptr; // Type; its entries are rebuilt on every drop-down
    // The vehicle lists by mode number (index 0 unused), each bound to Navn: passenger eNavnPBil,
    // eNavnPbus, eNavnPTog, eNavnPfly, eNavnPfrg; freight eNavnVBil, eNavnLbil, eNavnGtog,
    // eNavnFskb, eNavnGfrg.
    std::array<ui::LookupComboBox *, 6> vehicleLists{};
    ui::LookupComboBox *eNavnPBil = nullptr;
    ui::LookupComboBox *eNavnPbus = nullptr;
    ui::LookupComboBox *eNavnPTog = nullptr;
    ui::LookupComboBox *eNavnPfly = nullptr;
    ui::LookupComboBox *eNavnPfrg = nullptr;
    ui::LookupComboBox *eNavnVBil = nullptr;
    ui::LookupComboBox *eNavnLbil = nullptr;
    ui::LookupComboBox *eNavnGtog = nullptr;
    ui::LookupComboBox *eNavnFskb = nullptr;
    ui::LookupComboBox *eNavnGfrg = nullptr;
    PlaceDisplay *VisFraBy = nullptr; // FraBy
    PlaceDisplay *VisTilBy = nullptr; // TilBy
    ui::LookupComboBox *FraLookup = nullptr; // the From list (hidden and disabled until used)
    ui::LookupComboBox *TilLookup = nullptr; // the To list (hidden and disabled until used)
    QLineEdit *FraByNrE = nullptr; // hidden, FraByNr
    QLineEdit *TilByNrE = nullptr; // hidden, TilByNr
    QLabel *FraLabel = nullptr; // "Fra"
    QLabel *TilLabel = nullptr; // "Til"
    QWidget *SailingPanel = nullptr; // freight cargo ship: "Angiv sejldistance (km)"
    QLineEdit *SejlDistance = nullptr; // Dist

    // Vehicle share.
    QWidget *Panel_VehShare1 = nullptr;
    QWidget *Panel_VehShare2 = nullptr;
    QLineEdit *VehShare1Value = nullptr;
    QLineEdit *VehShare2Value = nullptr;
    QLabel *VehShare1Label = nullptr; // "transportmidlets energiforbrug og emissioner"
    QLabel *VehShare2Label = nullptr; // "transportmidler"
    QToolButton *VehShareHelp1 = nullptr; // "?" (passenger SpeedButton10, freight SpeedButton10)
    QToolButton *VehShareHelp2 = nullptr; // "?" (passenger SpeedButton3, freight SpeedButton11)

    // Route details and the mode explanation in their place.
    QGroupBox *RouteBox = nullptr;
    QLabel *RouteCaption = nullptr; // "Vis turforløb" / "Vis forklaring"
    QToolButton *AfstShowBt = nullptr; // "Vis detaljerede afstande og hastigheder"
    QToolButton *AfstHideBt = nullptr; // "Gem detaljerede afstandsdata"
    QWidget *ExplanationPanel = nullptr;
    QTextBrowser *ExplanationMemo = nullptr;
    QWidget *RoutePanel = nullptr;
    QWidget *DistancePanel = nullptr;
    QLineEdit *D_edit = nullptr; // Dist
    QWidget *SegmentPanel = nullptr;
    QPlainTextEdit *SegmentMemo = nullptr; // Segmenter, read-only
    QWidget *RoadTypePanel = nullptr;
    QLineEdit *S1 = nullptr; // DPctVejL
    QLineEdit *S2 = nullptr; // DPctVejB
    QLineEdit *S3 = nullptr; // DPctMotL
    QLineEdit *S4 = nullptr; // DPctMotB
    QRadioButton *Cs1 = nullptr;
    QRadioButton *Cs2 = nullptr;
    QRadioButton *Cs3 = nullptr; // marked at creation: S3 is the residual
    QRadioButton *cs4 = nullptr;
    QLineEdit *H1_edit = nullptr; // HastLand
    QLineEdit *H2_edit = nullptr; // HastBy
    QLineEdit *H3_edit = nullptr; // HastMotL
    QLineEdit *H4_edit = nullptr; // HastMotB
    QToolButton *RoadShareHelp = nullptr; // "?" at the distribution (passenger SpeedButton11, freight SpeedButton13)
    QToolButton *SpeedHelp = nullptr; // "?" at the driving patterns (SpeedButton12)

    // Advanced settings: the panel and one sub-panel per mode (index = mode number).
    QGroupBox *AdvPanel = nullptr;
    QToolButton *AdvShowBt = nullptr; // "Vis avancerede indstillinger"
    QToolButton *AdvHideBt = nullptr; // "Gem avancerede indstillinger"
    QLabel *AdvNoMode = nullptr; // shown while the leg has no means of transport
    std::array<QWidget *, 6> advSubPanels{};
    std::array<SettingsRows, 6> settings{};

    // Passenger car.
    ui::LookupComboBox *BilDiesel = nullptr; // FuelID over Fuel
    ui::LookupComboBox *BilElproduktion = nullptr; // Elprod over StromPro
    QToolButton *BilElEmissionBt = nullptr; // "Definer el-emissioner" (SpeedButton1)
    QLineEdit *BilTemp = nullptr; // Temp
    QCheckBox *BilKold = nullptr; // Kold
    QLabel *PbilSlitageLabel = nullptr;
    QLineEdit *PbilSlitage = nullptr; // Slitage
    LoadRow carLoad; // BilBlgMax, BilBlgAbs, BilBlgPct
    std::array<ConsumptionRow, 3> carConsumption{}; // fuel, electricity, hybrid el-km

    // Passenger bus.
    ui::LookupComboBox *BusDiesel = nullptr; // FuelID over Fuel
    QLineEdit *BusRensning = nullptr; // Rensning
    LoadRow busLoad; // BusBlgMax, BusBlgAbs, BusBlgPct

    // Passenger train.
    QCheckBox *SetBrugerLitra = nullptr; // BrugerLitra
    ui::LookupComboBox *VisBrugerLitra = nullptr; // Litra over PTog
    QLineEdit *Dist_tog = nullptr; // Dist
    QLineEdit *AndelByZone = nullptr; // DPctBy (passenger: hidden)
    QCheckBox *SetUserBlg = nullptr; // UserBlg
    QLineEdit *TogBlgPct = nullptr;
    QLineEdit *TogBlgMax = nullptr;
    QLineEdit *TogBlgAbs = nullptr;
    ui::LookupComboBox *DBLookupComboBox1 = nullptr; // passenger: train Elprod; freight: train Fuel
    QToolButton *TogElEmissionBt = nullptr; // "Definer el-emissioner" (SpeedButton1)
    ui::LookupComboBox *DBLookupComboBox4 = nullptr; // Tog_MR_ReduksID over Redu_ME
    ui::LookupComboBox *DBLookupComboBox5 = nullptr; // Tog_OV_ReduksID over Redu_All

    // Passenger aircraft.
    LoadRow aircraftLoad; // FlyBlgMax, FlyBlgAbs, FlyBlgPct

    // Ferries: passenger rows "Biler på færge", "Personer per bil", "Landgangspass.", "Pasagerer i
    // alt", "Busser på færge", "Personer per bus", "Gods (pbe)"; freight "Antal lastbiler (pbe)",
    // "Last på lastbil", "Persontransport (pbe)" and the hidden "Antal busser", "Antal fodgængere".
    std::vector<LoadRow> ferryRows;
    ui::LookupComboBox *EditOmbord = nullptr; // passenger: Ombord over PFrgOmbo; freight: Ombord over GfrgMode
    QToolButton *FerryEditorBt = nullptr; // passenger SpeedButton2, freight SpeedButton1
    QPushButton *BitBtn9 = nullptr; // freight: "OK" of the ferry loads, hidden until a number changes

    // Freight van and lorry.
    ui::LookupComboBox *VBilDiesel = nullptr; // Fuel over Fuel
    QLineEdit *VBilTemp = nullptr; // Temp
    QCheckBox *VBilKold = nullptr; // Kold
    QLabel *VbilSlitageLabel = nullptr;
    QLineEdit *VbilSlitage = nullptr; // Slitage
    LoadRow vanLoad; // VbilBlgMax, VbilBlgAbs, VbilBlgPct
    ui::LookupComboBox *LbilDiesel = nullptr; // Fuel over Fuel
    QLineEdit *LbilRensning = nullptr; // Rensning
    LoadRow lorryLoad; // LbilBlgMax, LbilBlgAbs, LbilBlgPct
    QToolButton *LightGoodsHelp = nullptr; // "Volumengods ?" (SpeedButton4)

    // Freight train.
    QCheckBox *AdvTogSettings = nullptr; // BrugerLitra
    QLineEdit *GTogLokomotiver = nullptr; // Lokomotiver
    QLineEdit *dist_tog = nullptr; // Dist
    QCheckBox *GTogUserBlg = nullptr; // UserBlg: the user's own load
    QLineEdit *GTogVaegtPaaKrog = nullptr; // BlgMax (VPK)
    QLineEdit *GTogBrugerLast = nullptr; // BlgAbs
    ui::LookupComboBox *VaelgElProd = nullptr; // Elprod over StromPro
    QToolButton *GTogElEmissionBt = nullptr; // SpeedButton3

    // Cargo ship.
    LoadRow cargoShipLoad; // FskbBlgMax, FskbBlgAbs, FskbBlgPct
    QToolButton *CargoShipEditorBt = nullptr; // SpeedButton2

    // Explanation notes along the bottom, hidden at creation, each closed by its "X".
    QFrame *VehShareNote = nullptr;
    QFrame *RoadDistanceNote = nullptr;
    QFrame *DrivingPatternNote = nullptr;
    QFrame *LightGoodsNote = nullptr; // freight
    QToolButton *VehShareNoteClose = nullptr;
    QToolButton *RoadDistanceNoteClose = nullptr;
    QToolButton *DrivingPatternNoteClose = nullptr;
    QToolButton *LightGoodsNoteClose = nullptr;

    // The bound line edit of a control (for reloading it from its field); null when unbound.
    ui::LineEditLink *linkOf(QLineEdit *edit) const;
    // What a number edit of the leg field takes on the current leg: no number below 0, and what
    // the run lets through for the leg's means of transport; named by the field's caption.
    ui::NumberRule numberRule(const QString &field) const;

    // Room for the page as it is and for each of the views the trip view gives it (every means
    // of transport's settings beside its route or its explanation, a note below): at this size
    // no two controls overlap and no caption is cut, whichever panel is shown.
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildChainArea();
    void buildLegArea();
    QWidget *buildTransportBox();
    QWidget *buildShareRow();
    QGroupBox *buildRouteBox();
    QGroupBox *buildAdvancedPanel();
    QWidget *buildNotes();
    // The least size over the trip view's views, measured by showing each in turn.
    QSize measureViews();
    QWidget *buildCarPanel();
    QWidget *buildBusPanel();
    QWidget *buildTrainPanel();
    QWidget *buildAircraftPanel();
    QWidget *buildFerryPanel();
    QWidget *buildVanPanel();
    QWidget *buildLorryPanel();
    QWidget *buildFreightTrainPanel();
    QWidget *buildCargoShipPanel();
    QWidget *buildFreightFerryPanel();

    // Sub-panel pieces (trippanels.cpp). A sub-panel: fill's rows, then the mode's settings.
    QWidget *settingsPanel(int mode, const std::function<void(QGridLayout *, int &)> &fill);
    void addSettingsRows(QGridLayout *grid, int &row, int mode);
    ui::LookupComboBox *fuelRow(QGridLayout *g, int &row, const QString &name);
    QLineEdit *treatmentRow(QGridLayout *g, int &row, const QString &name, const QString &hint);
    struct ElProdRow {
        QString name;
        QString hint;
        QString buttonText;
        QString buttonHint;
        ui::LookupComboBox **list;
        QToolButton **button;
    };
    void elProdRows(QGridLayout *g, int &row, ElProdRow r);
    // Outdoor temperature, cold start and odometer of a car or van.
    struct RoadVehicleRows {
        QString prefix; // of the temperature and cold-start names
        QString odometerName;
        QString odometerHint;
        QLineEdit **temp;
        QCheckBox **cold;
        QLabel **odometerLabel;
        QLineEdit **odometer;
    };
    void temperatureRows(QGridLayout *g, int &row, RoadVehicleRows r);
    LoadRow loadRows(QGridLayout *g, int &row, const QString &prefix, const QString &caption, const QString &hint);
    void addFerryRows(QGridLayout *g, int &row); // the ferry loads of the page's side
    QToolButton *editorButton(const QString &text, const QString &hint = QString());

    // Controls bound to leg fields.
    QLineEdit *edit(const QString &name, const QString &field, const QString &hint = QString(), bool readOnly = false);
    QCheckBox *check(const QString &name, const QString &caption, const QString &field, const QString &hint = QString());
    ui::LookupComboBox *list(const QString &name, const QString &field, std::function<db::Dataset *()> catalogue,
                             const QString &keyField, const QString &listField, const QString &hint = QString());

    // The chain and leg numbers green while the leg's results are up to date, red once stale.
    void showCalculated(bool calculated);

    // Range-checked edits (trippagerange.cpp).
    void wireRangeChecks();
    void rangeFinished(QLineEdit *edit, const QString &text);
    void odometerFinished(QLineEdit *edit, const QString &text);
    bool chosenCheck(ChosenGuard guard, QLineEdit *asking);
    bool noChainOnEntry(QObject *watched, QEvent *event);

    TripSession &m_s;
    Side m_side;
    struct ListBinding {
        ui::LookupComboBox *combo;
        QString field;
        std::function<db::Dataset *()> catalogue;
        QString keyField;
        QString listField;
        ui::LookupComboLink *link = nullptr;
    };
    std::vector<ListBinding> m_lists;
    std::vector<std::pair<QLineEdit *, ui::LineEditLink *>> m_links;
    std::vector<QLineEdit *> m_rangeEdits;
    QWidget *m_noVehicleList = nullptr;
    bool m_inNoChainTest = false;
    QSize m_viewsSize; // measureViews, once the page is built
};

} // namespace vorn::trips
