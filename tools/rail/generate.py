#!/usr/bin/env python3
"""Writes the rail tables: the stations for the place tables and the network of the route finder.

Reads only the inputs in input/ next to this file (the Danish rail network tables, see
input/README.md, and our own numbering and station-to-town list) and writes
- tools/places/input/rail_stations.tsv: every station with its place number, name, position and
  product flags, merged into PByNavne and PForbnd by tools/places/generate.py;
- data/tables/segmente.tsv, shrlknud.tsv, Segmentf.tsv, hrldist.tsv: the network;
- data/tables/ProdLitr.tsv, TypiskLi.tsv, hrlemis.tsv, PEmisRed.tsv, PtogEmis.tsv, stogenrg.tsv:
  the passenger train types, the typical type of each product on each segment, the values of one
  train over a whole segment, the emission-reducing technologies, the values per seat-km of the
  types a user may choose and the S-train and metro units;
- data/tables/stogdist.tsv, metrodist.tsv: the km along the tracks between every two stations
  of the S-train network and of the metro.
Not run at build time: run it by hand after changing an input, then run tools/places/generate.py,
and commit the inputs together with the tables.

    python3 tools/rail/generate.py             # write the tables, print the checks
    python3 tools/rail/generate.py --check     # only the checks
    python3 tools/rail/generate.py --number    # give new stations a place number (numbers.tsv)
    python3 tools/rail/generate.py --route "København" "Aarhus"   # one route, piece by piece

Authored inputs besides the copied network tables:
- numbers.tsv: place number of every station that is not a town's station (1000-2999, stable:
  a number is never reused or changed) and of the junctions that are not stations;
- station_towns.tsv: stations whose town has another name in the place list (København H is
  København's station); a station named exactly as a town within 3 km is that town's station;
- junctions.tsv: stations made junctions to split long segments;
- segment_ends.tsv: segments whose ends are stored in the order given (the route finder takes the
  second end when two ends tie on their count of segments);
- route_counts.tsv: stored routes given in fewer segments than the stretches they pass: runs of
  stretches with the same trains become one through segment (route_ends.py chooses them);
- train_types.tsv: the train types with seats, diesel litres or kWh per train-km and occupancy;
- reductions.tsv: the share of each emission that a technology removes;
- freight_stations.tsv: the stations freight trains serve (their Godstog_Default flag); the
  freight trains' tables of the segments are written by freight.py.
"""
import argparse
import math
import os
import sys
from collections import defaultdict

from network import (DETOUR_SLACK_KM, DETOUR_TOLERANCE, IC3_PAIR, JUNCTION_NAMES, LIGHT_RAIL_LINES, MAX_DETOUR,
                     ME_DD, PLACES_INPUT, SERVICES, TABLES, TEST_POSITIONS, Network, Stations, great_circle_km,
                     inp, parse_stations, regional_type, shortest_paths, write_tsv)

# Published station-to-station distances must be met within this share.
CHECK_TOLERANCE = 0.03
# Published S-train and metro line lengths within this share.
LINE_TOLERANCE = 0.02

# Diesel of the trains (fuel row 20): density, energy, CO2 and SO2 (10 ppm sulphur) per kg.
DIESEL_KG_PER_L = 0.835
DIESEL_MJ_PER_KG = 42.7
DIESEL_G_PER_KG = {
    'CO2': 74.0 * 42.7,
    'SO2': 0.000468384075 * 42.7,
    # EMEP/EEA air pollutant emission inventory guidebook 2019, 1.A.3.c railways, Tier 1, gas oil.
    'NOx': 52.4,
    'CO': 10.7,
    'HC': 4.65,
    'PM': 1.44,
}
TIMETABLE_YEAR = 2024

# Electricity of the electric sets per seat-km, from published figures (data/SOURCES.md, "Train
# types"). The S-train: DSB's gross energy of 0.9 MJ per passenger-km (annual report 1994, as
# Ingeniøren quotes it, with its factor 0.4 from the power station's fuel to electricity) at the
# S-train's occupancy of 27 %. The EB with double-deck coaches and the IC5 in proportion to the
# S-train by the transport minister's CO2 per passenger-km of 15 December 2023 (TRU alm. del
# spm. 87: regional train with Vectron locomotive 9 g at 27 %, IC5 8 g at 53 %, S-train 11 g at
# 27 %; the same electricity for all three).
S_TRAIN_KWH_PER_PKM = 0.9 * 0.4 / 3.6
S_TRAIN_KWH_PER_SEAT_KM = S_TRAIN_KWH_PER_PKM * 0.27
MINISTRY_G_PER_SEAT_KM = {'S-tog': 11 * 0.27, 'EB': 9 * 0.27, 'IC5': 8 * 0.53}
# Type -> the set the ministry names (a type of two units has the seats of two).
DERIVED_KWH = {13: 'S-tog', 14: 'S-tog', 15: 'S-tog', 16: 'S-tog', 8: 'EB', 10: 'IC5'}


def kwh_per_train_km(t, r):
    """kWh of one train-km of type t (row r of train_types.tsv): derived from the published
    figures per seat-km where the table says 'afledt', else the table's figure."""
    if r['kWh_pr_km'] != 'afledt':
        return float(r['kWh_pr_km'])
    if t not in DERIVED_KWH:
        sys.exit(f'train_types.tsv: type {t} har intet grundlag for sit elforbrug')
    ref = DERIVED_KWH[t]
    per_seat = S_TRAIN_KWH_PER_SEAT_KM * MINISTRY_G_PER_SEAT_KM[ref] / MINISTRY_G_PER_SEAT_KM['S-tog']
    return round(per_seat * int(r['pladser']), 2)
# Lines without wires where IR4 units run coupled to IC3 units in the intercity trains.
IR4_WITH_IC3_LINES = {'L09', 'L10', 'L11', 'L12'}
S_TRAIN_TYPES = (13, 14, 15, 16, 23)

STATION_FLAGS = ['Alle', 'Tog', 'Regionaltog', 'HRLtog', 'Stog', 'Metro', 'Godstog_Default', 'ER/ICMulig',
                 'Intercitytog', 'Lyntog']


# ---------------------------------------------------------------------------------------------
# The route finder as the program runs it, for the checks

class Finder:
    def __init__(self, net, routes):
        self.net = net
        self.routes = routes
        self.seg = {s['id']: s for s in net.segments}
        self.pos = {}  # (segment, station) -> km from end 1
        for s in net.segments:
            for name, km in s['nodes'][1:-1]:
                self.pos[(s['id'], name)] = km

    def ends(self, name):
        if name in self.net.junctions:
            return name, name
        return self.seg[self.net.seg_of_station[name]]['ends']

    def count(self, a, b):
        if a == b:
            return 0
        r = self.routes.get((a, b))
        return math.inf if r is None else len(r)

    def route_ends(self, f, t):
        if f not in self.net.junctions and t not in self.net.junctions \
                and self.net.seg_of_station[f] == self.net.seg_of_station[t]:
            return None
        f1, f2 = self.ends(f)
        t1, t2 = self.ends(t)
        cands = [(f1, t1), (f1, t2), (f2, t1), (f2, t2)]
        counts = [self.count(a, b) for a, b in cands]
        m = min(counts)
        chosen = None
        for c, n in zip(cands, counts):
            if n == m:
                chosen = c
        return chosen

    def dist_to_end(self, station, end):
        s = self.seg[self.net.seg_of_station[station]]
        d = self.pos[(s['id'], station)]
        return d if end == s['ends'][0] else s['km'] - d

    def walk(self, f, t):
        """[(segment, km, name1, name2)] in travel order."""
        ends = self.route_ends(f, t)
        name = self.net.st.name
        if ends is None:
            sid = self.net.seg_of_station[f]
            return [(sid, abs(self.pos[(sid, f)] - self.pos[(sid, t)]), name[f], name[t])]
        s, e = ends
        pieces = []
        if f not in self.net.junctions:
            pieces.append((self.net.seg_of_station[f], self.dist_to_end(f, s), name[f], name[s]))
        reached = name[s]
        for sid in ([] if s == e else self.routes[(s, e)]):
            seg = self.seg[sid]
            n1, n2 = name[seg['ends'][0]], name[seg['ends'][1]]
            if n2 == reached:
                n1, n2 = n2, n1
            pieces.append((sid, seg['km'], n1, n2))
            reached = n2
        if t not in self.net.junctions:
            pieces.append((self.net.seg_of_station[t], self.dist_to_end(t, e), name[e], name[t]))
        return pieces


# ---------------------------------------------------------------------------------------------
# Flags of the stations for the place tables

def station_flags(stations, net):
    """ByNr -> (ByNavn, lat, lon, flags) for every station and network junction."""
    freight = freight_stations(net)
    electrified_at = defaultdict(bool)
    for s in net.segments:
        if s['electrified'] and not any(net.edges[e][5] in LIGHT_RAIL_LINES for e in s['edges']):
            for name, _ in s['nodes']:
                electrified_at[name] = True
    # IR4 units run in the same train as IC3 units beyond the wires, on the intercity trunk to
    # Aarhus, Aalborg and Frederikshavn: there too both kinds call.
    for a, b, *_rest, line in net.edges:
        if line in IR4_WITH_IC3_LINES:
            electrified_at[a] = electrified_at[b] = True
    out = {}
    for s, r in stations.rows.items():
        on_net = s in net.adj
        f = dict.fromkeys(STATION_FLAGS, 0)
        f['Alle'] = 1
        yes = lambda k: r[k] == 'yes'
        f['Regionaltog'] = int(on_net and (yes('regional') or yes('local') or yes('light_rail')))
        f['Intercitytog'] = int(on_net and yes('intercity'))
        f['Lyntog'] = int(on_net and yes('intercitylyn'))
        f['HRLtog'] = int(f['Intercitytog'] or f['Lyntog'])
        # Both intercity kinds, the electric and the diesel set, call where the line is electrified
        # or where the electric sets run in the diesel sets' trains.
        f['ER/ICMulig'] = int(f['Intercitytog'] and electrified_at[s])
        f['Stog'] = int(yes('stog'))
        f['Metro'] = int(yes('metro'))
        f['Tog'] = int(f['Regionaltog'] or f['HRLtog'] or f['Stog'] or f['Metro'])
        f['Godstog_Default'] = int(on_net and s in freight)
        c = stations.coord(s)
        out[stations.nr[s]] = (stations.name[s], c, f)
    for raw in JUNCTION_NAMES:
        if raw in net.adj:
            f = dict.fromkeys(STATION_FLAGS, 0)
            out[stations.nr[raw]] = (stations.name[raw], None, f)
    return out


def freight_stations(net):
    """The stations of input/freight_stations.tsv: freight terminals, rail-served ports and the
    border crossings (tools/rail/freight.py writes the freight trains' tables)."""
    names = {r['station'] for r in inp('freight_stations.tsv')}
    for n in names - set(net.adj):
        sys.exit(f'freight_stations.tsv: {n} ligger ikke på nettet')
    return names


# ---------------------------------------------------------------------------------------------
# Checks

def check(net, finder, stations, verbose=True):
    name = stations.name
    print('kontrolafstande: fra\ttil\toffentliggjort\tberegnet\tafvigelse')
    worst = 0.0
    for r in inp('dk-rail-check-distances.tsv'):
        f, t = r['from_station'], r['to_station']
        pub = float(r['published_km'])
        km = sum(p[1] for p in finder.walk(f, t))
        note = ''
        if r['note'].startswith('route forced: excluding '):
            # The published figure is for another way than the shortest: check the data on it.
            excluded = set(r['note'].split('excluding ')[1].split(','))
            forced = net.shortest_km(f, t, excluded)
            note = f'  (rutefinderen {km:.1f} km; ad den offentliggjorte vej uden om {",".join(sorted(excluded))})'
            km = forced
        dev = (km - pub) / pub
        cf, ct = stations.coord(f), stations.coord(t)
        straight = great_circle_km(cf, ct)
        if pub < straight:
            note += f'  (offentliggjort under storcirkelafstanden {straight:.1f} km: ikke brugt)'
        elif abs(dev) > CHECK_TOLERANCE:
            sys.exit(f'{f} - {t}: {km:.1f} km, offentliggjort {pub:.1f} km')
        else:
            worst = max(worst, abs(dev))
        print(f'  {name[f]}\t{name[t]}\t{pub:.1f}\t{km:.1f}\t{100 * dev:+.1f} %{note}')
    print(f'  største afvigelse: {100 * worst:.1f} %')
    # Every line at its published length.
    print('strækningernes længde: linje\toffentliggjort\tberegnet')
    published = {r['line_id']: (r['line'], float(r['length_km'])) for r in inp('dk-rail-lines.tsv')}
    for r in inp('local_lines.tsv'):
        kms = [k for _, k in parse_stations(r['stations']) if k is not None]
        if not r['gruppe_km']:
            published[r['line_id']] = (r['line'], float(r['length_km']) if r['length_km'] else kms[-1])
    groups = defaultdict(list)
    for r in inp('local_lines.tsv'):
        if r['gruppe_km']:
            groups[r['gruppe_km']].append(r['line_id'])
    for total, ids in groups.items():
        published['+'.join(ids)] = (' + '.join(ids), float(total))
        net.line_km['+'.join(ids)] = sum(net.line_km[i] for i in ids)
    for lid, (label, km) in sorted(published.items()):
        dev = (net.line_km[lid] - km) / km
        print(f'  {lid} {label}\t{km:.1f}\t{net.line_km[lid]:.1f}\t{100 * dev:+.1f} %')
        if abs(dev) > CHECK_TOLERANCE:
            sys.exit(f'{label}: {net.line_km[lid]:.1f} km, offentliggjort {km:.1f} km')
    if verbose:
        print('strækninger forlænget til storcirkelafstanden mellem deres stationer:')
        for line, a, b, km, gc in net.lengthened:
            print(f'  {line} {a} - {b}: {km} -> {gc} km')
    # Every ordered pair of network stations: a route of at least the great-circle distance; how
    # far the chosen route is from the shortest way on the rails and from the straight line.
    on_net = sorted((s for s in net.adj if s in stations.rows), key=stations.nr.get)
    longer, below, over = [], [], 0
    for f in on_net:
        shortest = net.distances_from(f)
        for t in on_net:
            if f == t:
                continue
            km = sum(p[1] for p in finder.walk(f, t))
            if km > shortest[t] * (1 + DETOUR_TOLERANCE) + DETOUR_SLACK_KM:
                longer.append((km / shortest[t], name[f], name[t], km, shortest[t]))
            cf, ct = stations.coord(f), stations.coord(t)
            if cf is None or ct is None:
                continue
            gc = great_circle_km(cf, ct)
            if km < gc:
                below.append((name[f], name[t], km, gc))
            elif km > MAX_DETOUR * gc and gc > 5:
                over += 1
    pairs = len(on_net) * (len(on_net) - 1)
    print(f'{pairs} stationspar: {over} over {MAX_DETOUR} gange storcirklen (hvor banen slår et sving); '
          f'{len(longer)} længere end den korteste vej på sporet, fordi ruteenderne rangeres efter antal segmenter')
    for ratio, a, b, km, sh in sorted(longer, reverse=True)[:10 if verbose else 0]:
        print(f'  {a} - {b}: {km:.1f} km, korteste vej {sh:.1f} km')
    if below:
        sys.exit('ruter under storcirkelafstanden: ' + '; '.join(f'{a} - {b} {km:.1f} < {gc:.1f}' for a, b, km, gc in below[:5]))
    # From and to København every route is the shortest way on the rails (the data test checks it).
    hub = 'København H'
    from_hub = net.distances_from(hub)
    for s in on_net:
        for f, t in ((hub, s), (s, hub)):
            km = sum(p[1] for p in finder.walk(f, t))
            if f != t and km > from_hub[s] * (1 + DETOUR_TOLERANCE) + DETOUR_SLACK_KM:
                sys.exit(f'{name[f]} - {name[t]}: {km:.1f} km, korteste vej {from_hub[s]:.1f} km')
    longest = max(len(r) for r in finder.routes.values())
    print(f'{len(net.junctions)} knuder, {net.pieces} segmenter og {len(net.segments) - net.pieces} gennemgående, '
          f'{len(on_net)} stationer på nettet; længste gemte rute {longest} segmenter; '
          f'{sum(s["km"] for s in net.segments[:net.pieces]):.1f} km i alt')


# ---------------------------------------------------------------------------------------------

def write_network(net, routes):
    nr = net.nr
    name = net.st.name
    seg_rows = []
    for s in net.segments:
        a, b = s['ends']
        by = s['urban'] / s['km']
        seg_rows.append([s['id'], name[a], name[b], nr(a), nr(b), s['km'], round(by, 6), round(1 - round(by, 6), 6)])
    write_tsv(os.path.join(TABLES, 'segmente.tsv'),
              ['SegmentID', 'SegmentEnde1', 'SegmentEnde2', 'KnudeID1', 'KnudeID2', 'Segmentlgd_km_', 'ByLaengde',
               'LandLaengde'], seg_rows)
    knud = []
    for n in net.adj:
        if n not in net.st.nr:
            continue  # a former halt or a switch inside a segment
        if n in net.junctions:
            knud.append([nr(n), 1, ''])
        else:
            knud.append([nr(n), 0, net.seg_of_station[n]])
    write_tsv(os.path.join(TABLES, 'shrlknud.tsv'), ['KnudeID', 'SegmentKnude', 'SegmentID'], sorted(knud))
    f_rows = [[nr(a), nr(b), ''.join(f'{sid}_' for sid in path)] for (a, b), path in routes.items()]
    write_tsv(os.path.join(TABLES, 'Segmentf.tsv'), ['knudeID1', 'KnudeID2', 'Segmentfolge'], sorted(f_rows))
    h_rows = []
    for s in net.segments:
        a, b = s['ends']
        for n, km in s['nodes'][1:-1]:
            if n not in net.st.nr:
                continue
            d = km if nr(a) < nr(b) else s['km'] - km
            h_rows.append([s['id'], nr(n), name[n], round(d, 3)])
    write_tsv(os.path.join(TABLES, 'hrldist.tsv'), ['segmentID', 'bynr', 'hrl-station', 'distminsegmentendeID'],
              sorted(h_rows))


def write_trains(net):
    types = {int(r['ProdLitraID']): r for r in inp('train_types.tsv')}
    services = SERVICES
    name = net.st.name
    write_tsv(os.path.join(TABLES, 'ProdLitr.tsv'), ['ProdLitraID', 'Litra/Produkt', 'Litra', 'Produkt', 'Diesel', 'Kapacitet'],
              [[t, r['navn'], r['litra'], r['produkt'], int(r['traktion'] == 'diesel'), int(r['pladser'])]
               for t, r in sorted(types.items())])

    def per_train_km(t):
        """Energy MJ, electricity kWh and the emissions in g of one train-km of type t."""
        r = types[t]
        if r['traktion'] == 'diesel':
            kg = float(r['liter_pr_km']) * DIESEL_KG_PER_L
            return kg * DIESEL_MJ_PER_KG, 0.0, {k: kg * g for k, g in DIESEL_G_PER_KG.items()}
        return 0.0, kwh_per_train_km(t, r), dict.fromkeys(DIESEL_G_PER_KG, 0.0)

    typical, emis = [], []
    for seg in net.segments:
        lines = net.lines_of(seg)
        served = set().union(*(services[l] for l in lines))
        r = regional_type(lines, seg['electrified'])
        i = IC3_PAIR if 'IC' in served else 0
        # IC Lyn runs IC3 units as the intercity trains do (the ministry's CO2 figures of 2023 name
        # them); the IC4 units left the fast services.
        l = IC3_PAIR if 'ICL' in served else 0
        products = ['Regionaltog'] + (['Intercitytog'] if i else []) + (['Lyntog'] if l else [])
        a, b = (name[n] for n in seg['ends'])
        typical.append([seg['id'], a, b, ';'.join(products), r, i, l])
        for t in sorted({r, i or r, l or i or r}):
            mj, kwh, g = per_train_km(t)
            km = seg['km']
            emis.append([seg['id'], t, a, b, types[t]['litra'], types[t]['produkt'], 100, float(types[t]['belaegning']),
                         TIMETABLE_YEAR, int(types[t]['pladser']), round(kwh * km, 4), round(mj * km, 4)]
                        + [round(g[k] * km, 4) for k in ('CO2', 'CO', 'HC', 'NOx', 'SO2', 'PM')])
    write_tsv(os.path.join(TABLES, 'TypiskLi.tsv'), ['SegmentID', 'SegmentEnde1', 'SegmentEnde2', 'MuligeProdukter', 'RegionaltogID',
                                                     'IntercitytogID', 'LyntogID'], typical)
    write_tsv(os.path.join(TABLES, 'hrlemis.tsv'),
              ['SegmentID', 'ProdLitraID', 'Segmentende1', 'Segmentende2', 'Litra', 'Produkt', 'Litrafordeling_%_', 'Belægning_%_',
               'Køreplansår', 'Kapacitet', 'Elforbrug_kWh_', 'Energi_MJ_', 'CO2_g_', 'CO_g_', 'HC_g_', 'Nox_g_', 'SO2_g_',
               'Partikler_g_'], emis)

    # Every seat type has a row for every technology of its list, electric types with no reduction.
    red = []
    for t, r in sorted(types.items()):
        if t in S_TRAIN_TYPES:
            continue
        for x in inp('reductions.tsv'):
            if (x['liste'] == 'ME') != (t == ME_DD):
                continue
            diesel = r['traktion'] == 'diesel'
            shares = [float(x[k]) if diesel else 0.0 for k in ('CO2', 'CO', 'HC', 'Nox', 'SO2', 'Partikler')]
            red.append([t, int(x['ReduksID']), r['litra'], x['Reduktionstype']] + shares)
    write_tsv(os.path.join(TABLES, 'PEmisRed.tsv'), ['LitraID', 'ReduksID', 'Litra', 'Reduktionstype', 'CO2', 'CO', 'HC', 'Nox', 'SO2',
                                                     'Partikler'], red)
    # The seat types a user may choose (PtogEmis): one train-km of the type over its seats.
    seat = []
    for t, r in sorted(types.items()):
        if t in S_TRAIN_TYPES:
            continue
        mj, kwh, g = per_train_km(t)
        seats = int(r['pladser'])
        seat.append([t, r['navn']] + [f'{v / seats:.6g}' for v in [kwh, mj] + [g[k] for k in ('CO2', 'CO', 'HC', 'NOx', 'SO2', 'PM')]])
    write_tsv(os.path.join(TABLES, 'PtogEmis.tsv'), ['LitraID', 'Litra', 'Elforbrug_kWh/plkm', 'Energi_MJ/plkm', 'CO2_g/plkm',
                                                     'CO_g/plkm', 'HC_g/plkm', 'NOx_g/plkm', 'SO2_g/plkm', 'Partikler_g/plkm'], seat)
    write_tsv(os.path.join(TABLES, 'stogenrg.tsv'),
              ['ProdLitraID', 'Litra/Produkt', 'kWh/km', 'Belaegning_%_', 'KoereplansAar', 'Kapacitet', 'Stoerrelse'],
              [[t, types[t]['navn'], kwh_per_train_km(t, types[t]), float(types[t]['belaegning']), TIMETABLE_YEAR,
                int(types[t]['pladser']), types[t]['litra']] for t in S_TRAIN_TYPES])


class LocalNetwork:
    """The tracks of the S-train or the metro: stations joined by the km between neighbours."""

    def __init__(self, stations):
        self.adj = defaultdict(dict)
        self.differing = []
        self.lengthened = []
        self.stations = stations

    def join(self, a, b, km, what):
        """A stretch that two lines share keeps the km of the first line given."""
        if a == b:
            return
        ca, cb = self.stations.coord(a), self.stations.coord(b)
        if ca and cb:
            # As on the main lines: never shorter than the straight line between the stations.
            gc = math.ceil(great_circle_km(ca, cb) * 100) / 100
            if km < gc:
                self.lengthened.append(f'{what} {a} - {b}: {km} -> {gc} km')
                km = gc
        old = self.adj[a].get(b)
        if old is not None:
            if abs(old - km) > 0.05:
                self.differing.append(f'{what} {a} - {b}: {km} km, {old} km beholdt')
            return
        self.adj[a][b] = self.adj[b][a] = km

    def distances(self):
        """Shortest km along the tracks between every two stations."""
        adj = {n: list(m.items()) for n, m in self.adj.items()}
        out = {}
        for a in self.adj:
            for b, d in shortest_paths(adj, a).items():
                if b != a:
                    out[(a, b)] = d
        return out

    def length(self):
        return sum(km for a in self.adj for km in self.adj[a].values()) / 2


def stog_network(stations):
    """The S-train radials; a station without km (Favrholm, Vinge) halfway between its neighbours."""
    net = LocalNetwork(stations)
    radials = defaultdict(list)
    for r in inp('stog-stations.tsv'):
        radials[r['radial_id']].append(r)
    placed = []
    for rid, rows in radials.items():
        rows.sort(key=lambda r: int(r['seq']))
        kms = [float(r['km_on_radial']) if r['km_on_radial'] not in ('', 'unknown') else None for r in rows]
        for i, km in enumerate(kms):
            if km is None:
                kms[i] = (kms[i - 1] + kms[i + 1]) / 2
                placed.append(f'{rows[i]["station"]} ({rid})')
        for i in range(1, len(rows)):
            net.join(rows[i - 1]['station'], rows[i]['station'], round(kms[i] - kms[i - 1], 3), rid)
    return net, placed


# Published lengths of the M1 and M2 sections (Wikipedia en, "Copenhagen Metro": M1 13.9 km, M2
# 14.2 km, their common section Vanløse-Christianshavn 7.69 km): the km between the stations of
# each section, great-circle distances in the input, are scaled to them.
METRO_SECTIONS = [('M1', 'Vanløse', 'Christianshavn', 7.69), ('M1', 'Christianshavn', 'Vestamager', 13.9 - 7.69),
                  ('M2', 'Vanløse', 'Christianshavn', 7.69), ('M2', 'Christianshavn', 'Lufthavnen', 14.2 - 7.69)]


def metro_network(stations):
    net = LocalNetwork(stations)
    lines = defaultdict(list)
    for r in inp('metro-stations.tsv'):
        r['station'] = r['station'].split(' (')[0]
        lines[r['line']].append(r)
    for line, rows in lines.items():
        rows.sort(key=lambda r: int(r['seq']))
        for name, a, b, km in METRO_SECTIONS:
            if name != line:
                continue
            names = [r['station'] for r in rows]
            i, j = names.index(a), names.index(b)
            f = km / sum(float(r['km_from_previous']) for r in rows[i + 1:j + 1])
            for r in rows[i + 1:j + 1]:
                r['km_from_previous'] = str(round(float(r['km_from_previous']) * f, 3))
        for i in range(1, len(rows)):
            net.join(rows[i - 1]['station'], rows[i]['station'], float(rows[i]['km_from_previous']), line)
    return net, lines


def check_local(stog, metro, metro_lines, placed, stations):
    """Line lengths against the published ones."""
    dist = stog.distances()
    print('S-tog og metro: strækning\toffentliggjort\tberegnet')
    services = defaultdict(list)
    for r in inp('stog-services.tsv'):
        services[r['service']].append(r)

    def along(seq):
        return sum(dist[(seq[i - 1], seq[i])] for i in range(1, len(seq)))

    published = [
        # Service H, Farum-Frederikssund via København H (69 km, the input README).
        ('S-tog linje H Farum - Frederikssund', [r['station'] for r in services['H']], 69.0),
        # Ringbanen Hellerup-København Syd, 12 km in all.
        ('S-tog Ringbanen Hellerup - København Syd', ['Hellerup', 'København Syd'], 12.0),
        # Køge Bugt-banen København H-Køge by its chainage.
        ('S-tog Køge Bugt-banen København H - Køge', ['København H', 'Køge'], 39.0),
    ]
    cases = []
    for label, seq, km in published:
        cases.append((label, along(seq), km))
    mlen = lambda line: sum(float(r['km_from_previous'] or 0) for r in metro_lines[line])
    cases.append(('Metro M3 Cityringen', mlen('M3'), 15.5))
    md = metro.distances()
    cases.append(('Metro M4 København H - København Syd', md[('København H', 'København Syd')], 5.7))
    cases.append(('Metro M1 Vanløse - Vestamager', md[('Vanløse', 'Vestamager')], 13.9))
    cases.append(('Metro M2 Vanløse - Lufthavnen', md[('Vanløse', 'Lufthavnen')], 14.2))
    # 38.2 km before the Sydhavn extension (Wikipedia en, 2024) and its 5.7 km (Metroselskabet).
    cases.append(('Metro, hele nettet', metro.length(), 38.2 + 5.7))
    for label, km, pub in cases:
        dev = (km - pub) / pub
        print(f'  {label}\t{pub:.1f}\t{km:.1f}\t{100 * dev:+.1f} %')
        if abs(dev) > LINE_TOLERANCE:
            sys.exit(f'{label}: {km:.1f} km, offentliggjort {pub:.1f} km')
    print('  placeret midt mellem naboerne (ingen km i kilderne): ' + ', '.join(placed))
    for d in stog.differing + metro.differing:
        print('  fælles strækning med to længder: ' + d)
    for d in stog.lengthened + metro.lengthened:
        print('  forlænget til storcirkelafstanden: ' + d)
    for name in list(stog.adj) + list(metro.adj):
        if name not in stations.nr:
            sys.exit(f'{name} er ikke en station i dk-rail-stations.tsv')


def write_local(stog, metro, stations):
    nr = stations.nr
    for table, net, first in (('stogdist', stog, 'Bynr1'), ('metrodist', metro, 'ByNr1')):
        rows = sorted([nr[a], nr[b], round(d, 3)] for (a, b), d in net.distances().items())
        write_tsv(os.path.join(TABLES, table + '.tsv'), [first, 'ByNr2', 'dist'], rows)


def write_stations(flags):
    rows = []
    for n in sorted(flags):
        name, c, f = flags[n]
        lat, lon = (f'{c[0]:.6f}', f'{c[1]:.6f}') if c else ('', '')
        rows.append([n, name, lat, lon] + [f[k] for k in STATION_FLAGS])
    write_tsv(os.path.join(PLACES_INPUT, 'rail_stations.tsv'), ['ByNr', 'ByNavn', 'lat', 'lon'] + STATION_FLAGS, rows)
    write_tsv(TEST_POSITIONS, ['ByNr', 'lat', 'lon'], [[r[0], r[2], r[3]] for r in rows if r[2]])


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--check', action='store_true', help='only print the checks')
    ap.add_argument('--number', action='store_true', help='number new stations in input/numbers.tsv')
    ap.add_argument('--route', nargs=2, metavar=('FRA', 'TIL'), help='print one route')
    ap.add_argument('--junctions', action='store_true', help='choose the junctions that split segments again')
    args = ap.parse_args()

    stations = Stations()
    if args.number:
        stations.number_new()
        return
    if stations.unnumbered:
        sys.exit('uden stednummer (kør med --number): ' + ', '.join(stations.unnumbered))
    if args.junctions:
        import route_ends
        route_ends.choose(stations)
        return
    net = Network(stations)
    routes = net.routes()
    finder = Finder(net, routes)
    if args.route:
        by_name = {v: k for k, v in stations.name.items()}
        f, t = (by_name.get(x, x) for x in args.route)
        total = 0.0
        for sid, km, a, b in finder.walk(f, t):
            total += km
            print(f'{a} - {b}; segment {sid}; {km:.1f} km')
        print(f'i alt {total:.1f} km')
        return
    check(net, finder, stations)
    stog, placed = stog_network(stations)
    metro, metro_lines = metro_network(stations)
    check_local(stog, metro, metro_lines, placed, stations)
    if args.check:
        return
    write_network(net, routes)
    write_trains(net)
    write_local(stog, metro, stations)
    write_stations(station_flags(stations, net))


if __name__ == '__main__':
    main()
