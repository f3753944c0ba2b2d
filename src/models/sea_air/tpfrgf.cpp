#include "tpfrgf.h"

#include "vesselleg.h"
#include "vesselstate.h"

#include "common/getcorrectvalue.h"
#include "models/calc/calccontext.h"
#include "platform/db/connection.h"
#include "platform/numbers/numbers.h"
#include "platform/ui/ui.h"

#include <algorithm>
#include <cmath>

namespace vorn::models {

namespace {

enum BoardingClass { NoClass = 0, OnFoot = 1, ByCar = 2, ByBus = 3 };

} // namespace

TPFrgF::TPFrgF(ui::Ui &ui, db::Connection &systemDb, db::Dataset &legs, calc::CalcContext &ctx)
    : m_ui(ui), m_legs(legs), m_ctx(ctx), e(systemDb), PFrgOmbo(systemDb)
{
    e.setTable(QStringLiteral("Pfrg"));
    PFrgOmbo.setTable(QStringLiteral("PFrgOmbo"));
}

void TPFrgF::GetEmissions()
{
    db::Dataset &leg = m_legs;
    if (!checkCatalogueRow(m_ui, leg, e, QStringLiteral(". Den valgte godsfærge findes ikke i databasen."), QStringLiteral("Navn"),
                           QStringLiteral("Navn")))
        return;
    // A vessel changed since its last calculation has whole-vessel values of the vessel it was.
    if (markedNotCalculated(e, VesselTable::PassengerFerries)) {
        m_ui.showMessage(refusalStart(leg) + QStringLiteral(". ") + notCalculatedMessage(VesselTable::PassengerFerries, e.asString(QStringLiteral("Navn"))));
        return;
    }
    // Without a way of boarding the share is 0: refused rather than booked as nothing.
    if (boardingClass(leg.asInt(QStringLiteral("Ombord"))) == NoClass) {
        m_ui.showMessage(refusalStart(leg) + QStringLiteral(". Der er ikke valgt en kendt måde at gå om bord på færgen, så "
                                                            "turkædens andel af færgen kan ikke beregnes. Vælg ombordstigning igen."));
        return;
    }
    bookVessel(m_ui, leg, m_ctx, QStringLiteral("færgen"), ShareTaken::First);
}

int TPFrgF::boardingClass(qint64 ombord)
{
    if (ombord < 1 || ombord > 10)
        return NoClass;
    return int((ombord - 1) % 3 + 1);
}

double TPFrgF::GetVehShare()
{
    db::Dataset &leg = m_legs;
    if (!leg.isEditing())
        leg.edit();
    auto get = [&leg](const char *field) { return leg.asDouble(QLatin1String(field)); };
    auto put = [&leg](const char *field, double v) { leg.setValue(QLatin1String(field), v); };

    const int cls = boardingClass(leg.asInt(QStringLiteral("Ombord")));
    const double ub = leg.asString(QStringLiteral("Subtype")) == QLatin1String("Hurtig") ? 16 : 3;

    double C = get("BlgOAbs");
    const double Cmax = get("BlgOMax");
    double B = get("BlgAbsBusO");
    double F = get("BlgAbsFod");
    double G = get("BlgAbsLbil");
    double Pc = get("BlgAbsPers");
    const double Pcmax = get("BlgMaxPers");
    double Pb = get("BlgAbsBus");
    const double Pbmax = get("BlgMaxBus");
    const double Pmax = get("BlgMax");
    const double U = get("UserBlgPers");
    const double maxBusser = e.isActive() && !e.isEmpty() ? e.asDouble(QStringLiteral("MaxBusser")) : 0.0;

    // The buses the room left by the cars takes, at most the ferry's own limit.
    auto busMax = [&] { return std::min(std::trunc((Cmax - C) / ub), maxBusser); };
    double Bmax = busMax();
    auto walkOnMax = [&] { return std::trunc(Pmax - (C * Pc + B * Pb)); };
    double Fmax = walkOnMax();

    // Counts above the ferry's capacities are cut, in this order.
    if (C > Cmax) {
        C = Cmax;
        put("BlgOAbs", C);
        Bmax = std::trunc((Cmax - C) / ub);
        put("BlgMaxBusO", Bmax);
        Fmax = walkOnMax();
        m_ui.showMessage(QStringLiteral("Antal biler overstiger færgens kapacitet.\n\nAntal biler ændret til det højst tilladte antal."));
    }
    if (Pc > Pcmax) {
        Pc = Pcmax;
        put("BlgAbsPers", Pc);
        Fmax = walkOnMax();
        m_ui.showMessage(QStringLiteral("Antal personer per bil overstiger det tilladte antal.\n\nAntal personer per bil ændret til det højst tilladte antal."));
    }
    if (B > Bmax) {
        B = Bmax;
        put("BlgAbsBusO", B);
        Fmax = walkOnMax();
        m_ui.showMessage(QStringLiteral("Antal busser overstiger færgens kapacitet.\n\nAntal busser på færgen ændret til det højst tilladte antal.\n\n"
                                        "Det kan skyldes at færgen allerede er fyldt med personbiler. (reducer evt antallet af personbiler for at få plads til flere busser"));
    }
    if (Pb > Pbmax) {
        Pb = Pbmax;
        put("BlgAbsBus", Pb);
        Fmax = walkOnMax();
        m_ui.showMessage(QStringLiteral("Antal personer per bus overstiger det tilladte antal.\n\nAntal personer per bus ændret til det højst tilladte antal."));
    }
    if (F > Fmax) {
        F = Fmax;
        put("BlgAbsFod", F);
        m_ui.showMessage(QStringLiteral("Antal passagerer på færgen overstiger det tilladte antal. Antallet af landgangspassagerer er ændret så det samlede antal passagerer ikke overstiger det højst tilladte.\n\n"
                                        "Reducer antal biler, busser eller landgangspassagerer på færgen."));
    }

    C = get("BlgOAbs");
    B = get("BlgAbsBusO");
    G = get("BlgAbsLbil");
    F = get("BlgAbsFod");
    Pc = get("BlgAbsPers");
    Pb = get("BlgAbsBus");

    // The ferry's room left, its total on board and every percentage of the panel.
    auto writeFigures = [&] {
        const double onBoard = C * Pc + B * Pb + F;
        put("BlgMaxFod", Fmax);
        put("BlgAbs", onBoard);
        put("BlgMaxBusO", Bmax);
        put("BlgOPct", numbers::percent(C, Cmax));
        put("BlgPctBusO", numbers::percent(B, Bmax));
        put("BlgPctPers", numbers::percent(Pc, Pcmax));
        put("BlgPctBus", numbers::percent(Pb, Pbmax));
        put("BlgPctFod", numbers::percent(F, Fmax));
        put("BlgPct", numbers::percent(onBoard, Pmax));
        put("BlgPctLbil", numbers::percent(G, get("BlgMaxLbil")));
    };
    writeFigures();

    // The chain's own way of boarding needs at least one of its kind on board.
    bool filled = false;
    const QString checkIt = QStringLiteral("\n\nRet eventuelt denne værdier til så den svarer til de faktiske forhold");
    if (cls == ByCar && C == 0) {
        C = 1;
        put("BlgOAbs", C);
        filled = true;
        m_ui.showMessage(QStringLiteral("Der er valgt ombordstigning i bil, men der er ingen bil på færgen. Antal biler på færgen ændret til 1") + checkIt);
    }
    if (cls == ByCar && Pc == 0) {
        Pc = GetCorrectValue(m_ui, QStringLiteral("Personer per bil er sat til "), QStringLiteral("0"),
                             QStringLiteral("Der skal indtastes en værdi mellem  1 og 5"), 0, 1, 5, true);
        put("BlgAbsPers", Pc);
        filled = true;
    }
    if (cls == ByBus && B == 0) {
        B = 1;
        put("BlgAbsBusO", B);
        filled = true;
        m_ui.showMessage(QStringLiteral("Der er valgt ombordstigning i bus, men der er ingen busser på færgen. Antal busser er ændret til 1") + checkIt);
    }
    if (cls == ByBus && Pb == 0) {
        Pb = 10;
        put("BlgAbsBus", Pb);
        filled = true;
        m_ui.showMessage(QStringLiteral("Der er valgt ombordstigning i bus, men der er ingen passagerer i busserne på færgen. Antal passagerer per bus er ændret til 10") + checkIt);
    }
    if (cls == OnFoot && F == 0) {
        F = 1;
        put("BlgAbsFod", F);
        filled = true;
        m_ui.showMessage(QStringLiteral("Der er valgt ombordstigning som fodgænger, men der er angivet \"0\" landgangspassagerer på færgen. Antal landgangspassager er ændret til 1\n\n"
                                        "Ret denne værdier til så den svarer til de faktiske forhold"));
    }
    // A count filled in takes room and places like any other: the figures follow it.
    if (filled) {
        Bmax = busMax();
        Fmax = walkOnMax();
        writeFigures();
    }

    // Reported, not refused: the calculation refuses the leg later.
    if (Fmax < 0 || F < 0)
        m_ui.showMessage(QStringLiteral("Der er overbelægning på færgen. Der kan ikke beregnes emissioner på denne færge. Gå tilbage og reducer antal biler eller antal busser og prøv igen."));

    if (leg.asString(QStringLiteral("Navn")).isEmpty())
        return 0;

    // Each item takes room in car units: a walk-on passenger 0.1, a car 1, a bus ub, goods as given.
    const double wF = 0.1 * F;
    const double wB = ub * B;
    const double W = wF + wB + C + G;
    if (!(W > 0))
        return 0;
    double classUnits = 0;
    double classPersons = 0;
    switch (cls) {
    case OnFoot:
        classUnits = wF;
        classPersons = F;
        break;
    case ByCar:
        classUnits = C;
        classPersons = C * Pc;
        break;
    case ByBus:
        classUnits = wB;
        classPersons = B * Pb;
        break;
    default:
        return 0;
    }
    if (!(classPersons > 0))
        return 0;
    const double x = numbers::checkedDiv(numbers::checkedDiv(classUnits, W), classPersons);
    return numbers::checkedFinite(x * U * 100);
}

} // namespace vorn::models
