#!/usr/bin/env python3
"""Writes the place and road-distance tables PByNavne, PForbnd and Pafstand.

Reads only the authored inputs in input/ next to this file and writes data/tables/*.tsv.
Not run at build time: run it by hand after changing an input and commit the tables.

    python3 tools/places/generate.py                    # write the tables, print the calibration
    python3 tools/places/generate.py --check            # only the calibration and the graph checks
    python3 tools/places/generate.py --fit --check      # fit the factors again into factors.tsv
    python3 tools/places/generate.py --route Aars Nibe  # show one route, node by node
    python3 tools/places/generate.py --check --sources  # also print the tables for data/SOURCES.md

Inputs (UTF-8, tab-separated, first line the column names, "#" lines are comments):
- places.tsv: ByNr (stable, never reused), ByNavn, art (by, udland, havn, lufthavn), lat, lon,
  indb (inhabitants; sets the urban radius), land (landmass code: a road edge between two codes
  must be marked as a fixed link), kommune (municipality whose seat it is), bybusomraade (city-bus
  area), fjernbus, fragtskib, bus (0/1).
- junctions.tsv: road nodes that are not places (motorway interchanges, bridge ends), with the
  urban km they add per edge.
- exits.tsv: the motorway exits, each with the towns it serves, its number and name as signed, its
  place and the sources of both. A town's access road to an exit is the other road from the town's
  centre to that place.
- roads.tsv: klasse M (motorway) or V (other road), a name, and the nodes along it separated by
  ";". In an M chain a town stands for its exit ("Town (afk.)", or "Town@Tag" for the exit
  "Town Tag (afk.)"). "=" before a node marks a fixed link or border to the node before it;
  "=18.0 Node" also gives its length in km.
- water.tsv: fjords, bays and sounds inside a landmass, each a line down its middle. Every road
  place is linked to its neighbours on the same landmass (see neighbours()) unless the link would
  cross such a line.
- ferry_routes.tsv, flight_routes.tsv: the routes; every pair of ports of a route is a connection.
- calibration.tsv: published road distances; factors.tsv: the fitted detour factors.
- corridors.tsv: place pairs that drivers take on the motorway, with their published distance.
- detour_reasons.tsv: place pairs above the detour limit without water between, each with the
  reason (a ring motorway) why drivers still take that road.
- motorway_routes.tsv: the routes drivers follow across the M rows (a European route, or a named
  motorway), each as the stretches of rows it runs on; with the rows they are the motorway chains.
- motorway_reasons.tsv: pairs of towns on one motorway chain that drivers still do not take on
  the motorway, each with the road they take and why (see motorway_pairs()).

The route between two places is the one of least cost: travel time at the speeds of SPEEDS plus
KM_HOURS per km (see route_cost()).

Also writes detour_exceptions.tsv next to this file: the place pairs on one landmass whose road is
longer than DETOUR_LIMIT times the straight line, each with the water that lies between or its
listed reason. The data test reads it; any other pair above the limit stops the generator.
"""
import argparse
import heapq
import math
import os
import sys
from collections import defaultdict

HERE = os.path.dirname(os.path.abspath(__file__))
INPUT = os.path.join(HERE, 'input')
EXCEPTIONS = os.path.join(HERE, 'detour_exceptions.tsv')
TABLES = os.path.normpath(os.path.join(HERE, '..', '..', 'data', 'tables'))

FLAGS = ['Alle', 'Bil', 'Bus', 'Tog', 'Fly', 'Færge', 'Fjernbus', 'Bybus', 'Regionaltog', 'HRLtog',
         'Stog', 'Metro', 'Godstog_Default', 'Godsfærge', 'fragtskib', 'ER/ICMulig', 'Intercitytog',
         'Lyntog']

# Express coaches are not offered for short hops.
FJERNBUS_MIN_KM = 40.0
# A city-bus pair must stay inside one urban bus area.
BYBUS_MAX_KM = 30.0
# Towns from this size have urban motorway around their exits.
CITY_POP = 20000
# An other-road edge longer than this is most likely a typing error.
LONG_EDGE_KM = 45.0
# Places are linked to their neighbours up to this distance; further on the authored roads carry.
NEIGHBOUR_MAX_KM = 45.0
# A place lies on the way between two others when going by it adds less than this share of the
# distance and less than this many km; the road then runs through it rather than past it.
ON_THE_WAY_SHARE = 0.1
ON_THE_WAY_KM = 2.0
# No road pair on one landmass may be longer than this times the straight line, unless water lies
# between.
DETOUR_LIMIT = 1.6
# Route choice: drivers take the road of least time plus running cost. Speeds (km/h) on the rural
# and the urban part of each kind of edge: M motorway, V authored other road, N neighbour link,
# A access road between a town and its motorway exit (urban inside the town, rural beyond it).
SPEEDS = {'M': (115.0, 110.0), 'V': (80.0, 50.0), 'N': (80.0, 50.0), 'A': (80.0, 50.0)}
# The running cost of a km, as driving time: one minute per km keeps long trips off motorway
# detours that save less time than that.
KM_HOURS = 1.0 / 60.0
# The calibration holds when the median relative error is at most the first and none is above the
# second; a corridor holds when at least this share of its km is motorway.
CALIBRATION_MEDIAN_MAX = 0.035
CALIBRATION_MAX = 0.10
CORRIDOR_MOTORWAY_SHARE = 0.5
# Two towns with an exit on the same motorway chain and this far apart in a straight line (km) are
# driven on that motorway: at least CORRIDOR_MOTORWAY_SHARE of the route's km, unless listed in
# motorway_reasons.tsv.
CHAIN_PAIR_KM = (10.0, 100.0)
# Abroad only the authored roads are known.
FOREIGN = {'DE', 'SE', 'NO', 'GB', 'NL', 'IS', 'FO'}


def read_tsv(name, pad=False):
    """The rows of a file in input/ (or at a whole path) as dicts by the column names of its first
    line. pad: a row short of fields gets empty ones at its end rather than stopping the tool."""
    rows = []
    with open(os.path.join(INPUT, name), encoding='utf-8') as f:
        header = f.readline().rstrip('\n').split('\t')
        for n, line in enumerate(f, 2):
            line = line.rstrip('\n')
            if not line or line.startswith('#'):
                continue
            values = line.split('\t')
            if pad:
                values += [''] * (len(header) - len(values))
            if len(values) != len(header):
                sys.exit(f'{name}:{n}: {len(values)} felter, forventet {len(header)}')
            rows.append(dict(zip(header, values)))
    return rows


def great_circle_km(a, b):
    lat1, lon1 = map(math.radians, a)
    lat2, lon2 = map(math.radians, b)
    h = (math.sin((lat2 - lat1) / 2) ** 2
         + math.cos(lat1) * math.cos(lat2) * math.sin((lon2 - lon1) / 2) ** 2)
    return 2 * 6371.0 * math.asin(math.sqrt(h))


def urban_radius_km(population):
    # Urban driving from a town's centre to its edge grows with the square root of its size.
    if population <= 0:
        return 0.3
    return 0.35 * math.sqrt(population / 1000.0) + 0.3


class Places:
    def __init__(self):
        self.rows = read_tsv('places.tsv')
        self.by_name = {}
        for r in self.rows:
            r['ByNr'] = int(r['ByNr'])
            r['lat'], r['lon'] = float(r['lat']), float(r['lon'])
            r['indb'] = int(r['indb'])
            if r['ByNavn'] in self.by_name:
                sys.exit(f'places.tsv: {r["ByNavn"]} står der to gange')
            self.by_name[r['ByNavn']] = r
        self.by_nr = {r['ByNr']: r for r in self.rows}
        if len(self.by_nr) != len(self.rows):
            sys.exit('places.tsv: et ByNr står der to gange')


class Water:
    """Fjords and bays inside a landmass, each a line down its middle."""

    def __init__(self):
        self.lines = []
        for r in read_tsv('water.tsv'):
            points = []
            for p in r['forløb'].split(';'):
                lat, lon = (float(v) for v in p.split())
                points.append((lat, lon))
            if len(points) < 2:
                sys.exit(f'water.tsv, {r["navn"]}: mindst to punkter')
            self.lines.append((r['navn'], points))

    def between(self, a, b):
        """The name of the first water line that the straight line a-b crosses, or None."""
        for name, points in self.lines:
            for p, q in zip(points, points[1:]):
                if _segments_cross(a, b, p, q):
                    return name
        return None


def _segments_cross(a, b, c, d):
    # Flat projection around the segments; good enough over a few tens of km.
    k = math.cos(math.radians((a[0] + b[0] + c[0] + d[0]) / 4))

    def xy(p):
        return (p[1] * k, p[0])

    a, b, c, d = xy(a), xy(b), xy(c), xy(d)

    def side(p, q, r):
        return (q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0])

    return (side(a, b, c) * side(a, b, d) < 0) and (side(c, d, a) * side(c, d, b) < 0)


_NEIGHBOURS = {}


def neighbours(places, water, road_nodes):
    """Pairs of neighbouring road places on one landmass.

    Two places are neighbours unless a third place of the landmass lies on the way between them
    (see ON_THE_WAY_SHARE and ON_THE_WAY_KM), they are more than
    NEIGHBOUR_MAX_KM apart, or a fjord or bay lies between them. Each place is thus linked at least
    to its nearest neighbour across land. Depends on the places only, so it is worked out once."""
    key = frozenset(road_nodes)
    if key in _NEIGHBOURS:
        return _NEIGHBOURS[key]
    by_land = defaultdict(list)
    for r in places.rows:
        if r['ByNavn'] in road_nodes and r['land'] not in FOREIGN:
            by_land[r['land']].append((r['ByNavn'], (r['lat'], r['lon'])))
    out = []
    for rows in by_land.values():
        n = len(rows)
        d = [[great_circle_km(rows[i][1], rows[j][1]) for j in range(n)] for i in range(n)]
        wet = {}

        def across(i, j):
            if (i, j) not in wet:
                wet[(i, j)] = wet[(j, i)] = water.between(rows[i][1], rows[j][1]) is not None
            return wet[(i, j)]

        for i in range(n):
            for j in range(i + 1, n):
                if d[i][j] > NEIGHBOUR_MAX_KM or across(i, j):
                    continue
                limit = d[i][j] + min(ON_THE_WAY_SHARE * d[i][j], ON_THE_WAY_KM)
                # A place across the water from either end is not on the way.
                if any(d[i][k] + d[k][j] < limit and not across(i, k) and not across(k, j)
                       for k in range(n) if k != i and k != j):
                    continue
                out.append((rows[i][0], rows[j][0]))
    _NEIGHBOURS[key] = out
    return out


def chain_items(road):
    """The nodes of a roads.tsv chain as (item, fixed link before it, given length or None)."""
    for item in (i.strip() for i in road['forløb'].split(';')):
        fixed, length = False, None
        if item.startswith('='):
            fixed = True
            item = item[1:].strip()
            head, _, rest = item.partition(' ')
            try:
                length = float(head)
                item = rest.strip()
            except ValueError:
                pass
        yield item, fixed, length


def exit_node(item):
    """The exit a town item of a motorway chain stands for: "Town" or "Town@Tag"."""
    town, _, tag = item.partition('@')
    return f'{town} {tag} (afk.)' if tag else town + ' (afk.)'


def read_exits(places):
    """exits.tsv as exit node -> (towns it serves, lat, lon, urban motorway km or None)."""
    out = {}
    for r in read_tsv('exits.tsv'):
        towns = [t.strip() for t in r['byer'].split(';')]
        for t in towns:
            if t not in places.by_name:
                sys.exit(f'exits.tsv, {r["navn"]}: ukendt by {t}')
        if not r['navn'].endswith(' (afk.)') or r['navn'] in out:
            sys.exit(f'exits.tsv: {r["navn"]} skal ende på " (afk.)" og stå der én gang')
        out[r['navn']] = (towns, float(r['lat']), float(r['lon']),
                          float(r['by_km']) if r['by_km'] else None)
    return out


class Graph:
    """Road graph: places, junctions and motorway exits; edges carry class and length."""

    def __init__(self, places, water, f_motor, f_other, f_neighbour, extra_km):
        self.places = places
        self.water = water
        self.coord = {}
        self.urban = {}
        self.land = {}
        self.edges = defaultdict(list)  # node -> [(other, length, motorway, urban_km)]
        self.f_motor, self.f_other = f_motor, f_other
        self.f_neighbour, self.extra_km = f_neighbour, extra_km
        for r in places.rows:
            self.coord[r['ByNavn']] = (r['lat'], r['lon'])
            self.urban[r['ByNavn']] = urban_radius_km(r['indb'])
            self.land[r['ByNavn']] = r['land']
        for j in read_tsv('junctions.tsv'):
            self.coord[j['navn']] = (float(j['lat']), float(j['lon']))
            self.urban[j['navn']] = float(j['by_km'])
            self.land[j['navn']] = j['land']
        self.junctions = {j['navn'] for j in read_tsv('junctions.tsv')}
        self.exits = read_exits(places)
        for name, (towns, lat, lon, by_km) in self.exits.items():
            self.coord[name] = (lat, lon)
            self.land[name] = self.land[towns[0]]
            if by_km is None:
                # The motorway skirts a city through its outer districts; small towns it passes by.
                pop = places.by_name[towns[0]]['indb']
                by_km = 0.5 * self.urban[towns[0]] if pop >= CITY_POP else 0.0
            self.urban[name] = by_km
        self.linked = set()
        self.water_crossings = []  # authored other-road edges across a water line, for review
        self.warnings = []
        for road in read_tsv('roads.tsv'):
            self._add_chain(road)
        for name in self.exits:
            if name not in self.linked:
                sys.exit(f'exits.tsv: frakørslen {name} ligger ikke på en motorvej i roads.tsv')
        self.neighbour_links = self._link_neighbours()

    def _exit(self, item):
        """The motorway exit a chain item stands for, joined to each town it serves by an access
        road: the other road from the town's centre to the exit's place."""
        node = exit_node(item)
        if node not in self.exits:
            sys.exit(f'exits.tsv: frakørslen {node} mangler')
        if node not in self.linked:
            self.linked.add(node)
            for t in self.exits[node][0]:
                # Leaving a town counts at one end only: half the extra of a road between two towns.
                gc = great_circle_km(self.coord[t], self.coord[node])
                access = gc * self.f_other + min(0.5 * self.extra_km, 0.25 * gc)
                self._add_edge(t, node, False, access, False, 'tilkørsel', kind='A')
        return node

    def _add_chain(self, road):
        motorway = road['klasse'] == 'M'
        prev = None
        for item, fixed, length in chain_items(road):
            town, _, tag = item.partition('@')
            if item in self.junctions:
                node = item
            elif town in self.places.by_name and (motorway or not tag):
                node = self._exit(item) if motorway else town
            else:
                sys.exit(f'roads.tsv, {road["navn"]}: ukendt sted "{item}"')
            if prev is not None:
                if not motorway and not fixed and self.land[prev] == self.land[node]:
                    name = self.water.between(self.coord[prev], self.coord[node])
                    if name:
                        self.water_crossings.append((road['navn'], prev, node, name))
                self._add_edge(prev, node, motorway, length, fixed, road['navn'],
                               kind='M' if motorway else 'V')
            prev = node

    def _link_neighbours(self):
        """Other-road links between neighbouring places on one landmass."""
        linked = {(a, b) for a in self.edges for b, *_ in self.edges[a]}
        # Every place on a landmass that the authored roads reach is a road place.
        lands = {self.land[n] for n in self.edges}
        nodes = {r['ByNavn'] for r in self.places.rows if r['land'] in lands} | set(self.edges)
        added = [(a, b) for a, b in neighbours(self.places, self.water, nodes)
                 if (a, b) not in linked]
        for a, b in added:
            self._add_edge(a, b, False, self._other_road(a, b, self.f_neighbour), False, 'nabo',
                           kind='N')
        return added

    def _other_road(self, a, b, factor):
        """Length of an other road: the detoured straight line plus a fixed extra for leaving and
        entering the towns at its ends (at most a quarter of the straight line)."""
        gc = great_circle_km(self.coord[a], self.coord[b])
        return gc * factor + min(self.extra_km, 0.25 * gc)

    @staticmethod
    def _cost(kind, length, urban):
        return route_cost(kind, length, urban)

    def _add_edge(self, a, b, motorway, length, fixed, road='', kind='V'):
        if self.land[a] != self.land[b] and not fixed:
            sys.exit(f'{road}: {a} - {b} krydser vand uden fast forbindelse')
        if length is None:
            if motorway:
                length = great_circle_km(self.coord[a], self.coord[b]) * self.f_motor
            else:
                length = self._other_road(a, b, self.f_other)
            if length > LONG_EDGE_KM and not motorway:
                self.warnings.append(f'lang strækning {a} - {b} ({length:.0f} km) på {road}')
        # Each end lies inside its town for up to the town's urban radius. An exit's urban km lie on
        # the motorway, so the road from a town to its exit is urban for the town's radius only.
        urban = min(length, self.urban[a] + (self.urban[b] if kind != 'A' else 0.0))
        e = (length, motorway, urban, self._cost(kind, length, urban))
        self.edges[a].append((b,) + e)
        self.edges[b].append((a,) + e)

    def route(self, a, b):
        """The nodes of the chosen route, for checking by eye."""
        self.shortest(a)
        steps = []
        while self.via.get(b):
            prev, length, motorway = self.via[b]
            steps.append(f'{b} ({"M" if motorway else "V"} {length:.1f})')
            b = prev
        return [a] + steps[::-1]

    def shortest(self, source):
        """Dijkstra on route cost from source; returns node -> (land, by, motor, motorB) in km."""
        best = {source: 0.0}
        parts = {source: (0.0, 0.0, 0.0, 0.0)}
        self.via = {source: None}
        heap = [(0.0, source)]
        done = set()
        while heap:
            cost, node = heapq.heappop(heap)
            if node in done:
                continue
            done.add(node)
            land, by, motor, motorb = parts[node]
            for other, length, motorway, urban, edge_cost in self.edges[node]:
                c = cost + edge_cost
                if c < best.get(other, math.inf) - 1e-9:
                    best[other] = c
                    if motorway:
                        parts[other] = (land, by, motor + length - urban, motorb + urban)
                    else:
                        parts[other] = (land + length - urban, by + urban, motor, motorb)
                    self.via[other] = (node, length, motorway)
                    heapq.heappush(heap, (c, other))
        return parts


def route_cost(kind, length, urban):
    """The cost (hours) of an edge of a kind with its length and urban km."""
    rural_speed, urban_speed = SPEEDS[kind]
    return (length - urban) / rural_speed + urban / urban_speed + KM_HOURS * length


def calibration_errors(graph, pairs):
    """Relative error of the computed distance for each published pair."""
    cache = {}
    out = []
    for a, b, km, _ in pairs:
        if a not in cache:
            cache[a] = graph.shortest(a)
        out.append((sum(cache[a][b]) - km) / km)
    return out


def calibrate(places, water, pairs, start):
    """Coordinate search for the detour factors (least squared relative error)."""
    grids = [[0.98 + 0.01 * i for i in range(18)],     # motorway
             [1.00 + 0.02 * i for i in range(16)],     # authored other roads
             [1.00 + 0.02 * i for i in range(16)],     # neighbour links
             [0.25 * i for i in range(9)]]             # extra km per other-road link
    memo = {}

    def cost(x):
        if x not in memo:
            g = Graph(places, water, *x)
            memo[x] = sum(e * e for e in calibration_errors(g, pairs))
        return memo[x]

    best = tuple(start)
    for _ in range(6):
        before = best
        for i, grid in enumerate(grids):
            for v in grid:
                x = best[:i] + (v,) + best[i + 1:]
                if cost(x) < cost(best):
                    best = x
        if best == before:
            break
    return best


def road_pairs(graph, places):
    names = [r['ByNavn'] for r in places.rows if r['ByNavn'] in graph.edges]
    out = {}
    for a in names:
        parts = graph.shortest(a)
        for b in names:
            if b != a and b in parts:
                km = [round(x * 10) for x in parts[b]]
                if sum(km) <= 0:
                    km[0] = 1
                out[(a, b)] = km
    # A road leg gives the same length and split both ways.
    for (a, b) in list(out):
        if places.by_name[a]['ByNr'] > places.by_name[b]['ByNr']:
            land, by, motor, motorb = out[(b, a)]
            out[(a, b)] = [land, by, motor, motorb]
    return out


def detours(pairs, places, water):
    """Road pairs on one landmass with their detour over the straight line: a list of
    (detour, a, b, road km, straight km, water between or None), one per unordered pair."""
    out = []
    for (a, b), km in pairs.items():
        pa, pb = places.by_name[a], places.by_name[b]
        if pa['ByNr'] >= pb['ByNr'] or pa['land'] != pb['land']:
            continue
        ca, cb = (pa['lat'], pa['lon']), (pb['lat'], pb['lon'])
        gc = great_circle_km(ca, cb)
        road = sum(km) / 10.0
        out.append((road / gc, a, b, road, gc, water.between(ca, cb)))
    out.sort(key=lambda x: -x[0])
    return out


def motorway_chains():
    """The motorway chains as (name, nodes in order): each M row of roads.tsv, then each route of
    motorway_routes.tsv made of the stretches of rows it follows."""
    rows = {}
    for road in read_tsv('roads.tsv'):
        if road['klasse'] == 'M':
            rows[road['navn']] = [item for item, _, _ in chain_items(road)]
    routes = {}
    for r in read_tsv('motorway_routes.tsv', pad=True):
        items = rows.get(r['vej'])
        if items is None:
            sys.exit(f'motorway_routes.tsv, {r["rute"]}: {r["vej"]} er ingen motorvej i roads.tsv')
        ends = []
        for end, default in ((r['fra'], 0), (r['til'], len(items) - 1)):
            if end and end not in items:
                sys.exit(f'motorway_routes.tsv, {r["rute"]}: {end} ligger ikke på {r["vej"]}')
            ends.append(items.index(end) if end else default)
        a, b = sorted(ends)
        routes.setdefault(r['rute'], []).extend(items[a:b + 1])
    return list(rows.items()) + list(routes.items())


def chain_towns(exits):
    """The motorway chains, each as (name, the towns its exits serve, in order); exits as
    read_exits() gives them."""
    out = []
    for name, items in motorway_chains():
        towns = []
        for item in items:
            for t in exits.get(exit_node(item), ([],))[0]:
                if t not in towns:
                    towns.append(t)
        out.append((name, towns))
    return out


def motorway_pairs(graph, places):
    """Every pair of towns on one motorway chain (a row or a route) lying CHAIN_PAIR_KM apart in a
    straight line, as (chain, a, b, straight km, road km, motorway share), once per pair (on its
    first chain)."""
    seen = set()
    cache = {}
    out = []
    for name, towns in chain_towns(graph.exits):
        for i, a in enumerate(towns):
            for b in towns[i + 1:]:
                if frozenset((a, b)) in seen:
                    continue
                pa, pb = places.by_name[a], places.by_name[b]
                gc = great_circle_km((pa['lat'], pa['lon']), (pb['lat'], pb['lon']))
                if not CHAIN_PAIR_KM[0] <= gc <= CHAIN_PAIR_KM[1]:
                    continue
                seen.add(frozenset((a, b)))
                if a not in cache:
                    cache[a] = graph.shortest(a)
                parts = cache[a][b]
                out.append((name, a, b, gc, sum(parts), motorway_share(parts)))
    return out


def motorway_share(parts):
    """The share of a route's km (land, by, motor, motorB) that is motorway."""
    return (parts[2] + parts[3]) / sum(parts)


def road_shares(pairs):
    """Land, By, Motor and MotorB as shares of all km of the road pairs."""
    total = [sum(km[i] for km in pairs.values()) for i in range(4)]
    return [t / sum(total) for t in total]


def median(values):
    v = sorted(values)
    n = len(v)
    return v[n // 2] if n % 2 else (v[n // 2 - 1] + v[n // 2]) / 2


def write_tsv(name, header, rows):
    path = os.path.join(TABLES, name + '.tsv')
    with open(path, 'w', encoding='utf-8', newline='\n') as f:
        f.write('\t'.join(header) + '\n')
        for r in rows:
            f.write('\t'.join(str(v) for v in r) + '\n')
    print(f'skrev {path}: {len(rows)} rækker')


def merge_rail(places, place_flags, connections):
    """Rail stations and their flags from rail_stations.tsv (written by tools/rail/generate.py).

    A station with a town's number sets the town's flags; any other station is a place of its
    own. Two stations are connected by every product that serves both; "Tog" by any passenger
    product. Junctions that are no station have no flag, not even "Alle"."""
    path = os.path.join(INPUT, 'rail_stations.tsv')
    if not os.path.exists(path):
        return
    stations = read_tsv('rail_stations.tsv')
    products = ['Regionaltog', 'HRLtog', 'Intercitytog', 'Lyntog', 'Stog', 'Metro', 'Godstog_Default', 'ER/ICMulig']
    passenger = ['Regionaltog', 'HRLtog', 'Stog', 'Metro']
    rail = {}
    for r in stations:
        nr, name = int(r['ByNr']), r['ByNavn']
        if nr in places.by_nr:
            if places.by_nr[nr]['ByNavn'] != name:
                sys.exit(f'rail_stations.tsv: {nr} hedder {places.by_nr[nr]["ByNavn"]}, ikke {name}')
        else:
            if name in places.by_name:
                sys.exit(f'rail_stations.tsv: {name} findes allerede med et andet nummer')
            row = {'ByNr': nr, 'ByNavn': name, 'art': 'station'}
            places.rows.append(row)
            places.by_nr[nr] = row
            places.by_name[name] = row
            place_flags[name] = dict.fromkeys(FLAGS, 0)
        f = place_flags[name]
        for k in ['Alle', 'Tog'] + products:
            f[k] = int(r[k])
        rail[name] = f
    for a, fa in rail.items():
        for b, fb in rail.items():
            if a == b:
                continue
            shared = [k for k in products if fa[k] and fb[k]]
            if not shared:
                continue
            c = connections.setdefault((a, b), dict(dict.fromkeys(FLAGS, 0), Alle=1))
            for k in shared:
                c[k] = 1
            c['Tog'] = int(any(c[k] for k in passenger))


def print_exits(graph, chained, reasons):
    """The motorway exits and the pairs kept off their motorway as Markdown tables for
    data/SOURCES.md."""
    rows = {r['navn']: r for r in read_tsv('exits.tsv')}
    print('\n| motorway | exit | number and name | towns (access road km) | place | source of the number | place from |')
    print('| --- | --- | --- | --- | --- | --- | --- |')
    for road in read_tsv('roads.tsv'):
        if road['klasse'] != 'M':
            continue
        for item, _, _ in chain_items(road):
            r = rows.pop(exit_node(item), None)
            if r is None:
                continue
            towns = ', '.join(f'{t} ({length:.1f})' for t in r['byer'].split(';')
                              for other, length, *_ in graph.edges[r['navn']] if other == t)
            number = f'{r["nr"]} {r["afkørsel"]}'.strip()
            print(f'| {road["navn"]} | {item} | {number} | {towns} | {float(r["lat"]):.4f} '
                  f'{float(r["lon"]):.4f} | {r["kilde_nr"] or "-"} | '
                  f'{"estimate" if r["sted"] == "skøn" else r["sted"]} |')
    print('\n| motorway | pair | straight km | road km | motorway | road taken | why |')
    print('| --- | --- | ---: | ---: | ---: | --- | --- |')
    for name, a, b, gc, km, share in chained:
        why = reasons.get(frozenset((a, b)))
        if why:
            print(f'| {name} | {a}-{b} | {gc:.1f} | {km:.1f} | {100 * share:.0f} % | {why["vej"]} | '
                  f'{why["grund"]} |')
    print()


def print_sources(calib, errors, excepted):
    """The calibration and the detour exceptions as Markdown tables for data/SOURCES.md."""
    print('\n| from | to | published km | source | computed km | error |')
    print('| --- | --- | ---: | --- | ---: | ---: |')
    for (a, b, km, src), e in zip(calib, errors):
        print(f'| {a} | {b} | {km:.0f} | {src} | {km * (1 + e):.1f} | {100 * e:+.1f} % |')
    print('\n| water between, or the reason | place pairs (road km / straight km) |')
    print('| --- | --- |')
    groups = defaultdict(list)
    for r in sorted(excepted, key=lambda r: (r[1], r[2])):
        groups[r[5]].append(f'{r[1]}-{r[2]} ({r[3]:.0f}/{r[4]:.0f})')
    for name in sorted(groups):
        print(f'| {name} | {", ".join(groups[name])} |')
    print()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--check', action='store_true', help='print calibration and checks only')
    ap.add_argument('--fit', action='store_true', help='fit the factors again and save them')
    ap.add_argument('--route', nargs=2, metavar=('FRA', 'TIL'), help='print one route')
    ap.add_argument('--sources', action='store_true', help='print the tables for data/SOURCES.md')
    args = ap.parse_args()

    places = Places()
    for r in places.rows:
        if len(r['ByNavn']) > 50:
            sys.exit(f'{r["ByNavn"]}: navnet er over 50 tegn')
        if not 1 <= r['ByNr'] <= 32767:
            sys.exit(f'{r["ByNavn"]}: ByNr uden for 1..32767')
    water = Water()
    calib = [(r['fra'], r['til'], float(r['km']), r['kilde']) for r in read_tsv('calibration.tsv')]
    for a, b, _, _ in calib:
        for n in (a, b):
            if n not in places.by_name:
                sys.exit(f'calibration.tsv: ukendt sted {n}')
    factors = read_tsv('factors.tsv')[0]
    x = tuple(float(factors[k]) for k in ('motorvej', 'anden_vej', 'nabo', 'ekstra_km'))
    if args.fit:
        x = calibrate(places, water, calib, x)
        with open(os.path.join(INPUT, 'factors.tsv'), 'w', encoding='utf-8') as f:
            f.write('motorvej\tanden_vej\tnabo\tekstra_km\n'
                    + '\t'.join(f'{v:.2f}' for v in x) + '\n')
        print('nye faktorer skrevet i input/factors.tsv')
    graph = Graph(places, water, *x)
    fm, fo, fn, ek = x

    print(f'faktorer: motorvej {fm:.2f}, anden vej {fo:.2f}, nabovej {fn:.2f} x storcirkel '
          f'+ {ek:.2f} km pr. vejstykke; '
          f'{len(graph.neighbour_links)} nabovejsforbindelser')
    for w in graph.warnings:
        print('advarsel: ' + w)
    for road, a, b, name in graph.water_crossings:
        print(f'  vej over vand (bro?): {road}: {a} - {b} over {name}')
    errors = calibration_errors(graph, calib)
    print('kalibrering: fra\ttil\toffentliggjort\tberegnet\tafvigelse')
    for (a, b, km, _), e in zip(calib, errors):
        print(f'  {a}\t{b}\t{km:.0f}\t{km * (1 + e):.1f}\t{100 * e:+.1f} %')
    abs_err = [abs(e) for e in errors]
    print(f'  {len(calib)} afstande: median {100 * median(abs_err):.1f} %, '
          f'RMS {100 * math.sqrt(sum(e * e for e in errors) / len(errors)):.1f} %, '
          f'størst {100 * max(abs_err):.1f} %')
    failed = []
    if median(abs_err) > CALIBRATION_MEDIAN_MAX or max(abs_err) > CALIBRATION_MAX:
        failed.append(f'kalibreringen: median over {100 * CALIBRATION_MEDIAN_MAX:.1f} % '
                      f'eller en afstand over {100 * CALIBRATION_MAX:.0f} %')
    print('motorvejskorridorer: fra\ttil\tkm\toffentliggjort\tmotorvej')
    for r in read_tsv('corridors.tsv', pad=True):
        a, b, published = r['fra'], r['til'], float(r['km'] or 0)
        parts = graph.shortest(a)[b]
        km, share = sum(parts), motorway_share(parts)
        print(f'  {a}\t{b}\t{km:.1f}\t{published or "-"}\t{100 * share:.0f} %')
        if share < CORRIDOR_MOTORWAY_SHARE or (published and abs(km - published) > CALIBRATION_MAX * published):
            failed.append(f'korridoren {a} - {b}')
    reasons = {frozenset((r['fra'], r['til'])): r for r in read_tsv('motorway_reasons.tsv')}
    chained = motorway_pairs(graph, places)
    below = [p for p in chained if p[5] < CORRIDOR_MOTORWAY_SHARE]
    print(f'par på samme motorvej {CHAIN_PAIR_KM[0]:.0f}-{CHAIN_PAIR_KM[1]:.0f} km fra hinanden: '
          f'{len(chained)}, under {100 * CORRIDOR_MOTORWAY_SHARE:.0f} % motorvej: {len(below)}')
    for name, a, b, gc, km, share in below:
        why = reasons.get(frozenset((a, b)))
        print(f'  {name}\t{a}\t{b}\t{gc:.1f}\t{km:.1f}\t{100 * share:.0f} %\t'
              + (f'{why["vej"]}: {why["grund"]}' if why else 'FEJL: ingen grund'))
        if not why:
            failed.append(f'motorvejen {a} - {b}')
    keys = {frozenset((p[1], p[2])) for p in below}
    for key in reasons:
        if key not in keys:
            failed.append('motorway_reasons.tsv: ' + ' - '.join(sorted(key))
                          + ' er ikke et par på samme motorvej under grænsen')
    if failed:
        sys.exit('opfylder ikke: ' + '; '.join(failed))
    if args.sources:
        print_exits(graph, chained, reasons)
    if args.route:
        print('\n'.join(graph.route(*args.route)))
        return

    pairs = road_pairs(graph, places)
    road_places = {a for a, _ in pairs}
    print('vejtyper over alle par (km): '
          + ' / '.join(f'{k} {100 * v:.1f} %' for k, v in zip(('Land', 'By', 'Motor', 'MotorB'),
                                                             road_shares(pairs))))
    ratios = detours(pairs, places, water)
    values = [r[0] for r in ratios]
    print(f'omvej (vej / storcirkel) for {len(values)} par på samme landmasse: '
          f'median {median(values):.3f}, '
          + ', '.join(f'over {t}: {sum(v > t for v in values)}' for t in (1.3, 1.4, 1.5, DETOUR_LIMIT)))
    # Pairs above the limit without water between, accepted with a reason of their own.
    reasons = {frozenset((r['fra'], r['til'])): r['grund'] for r in read_tsv('detour_reasons.tsv')}
    above = {frozenset((r[1], r[2])) for r in ratios if r[0] > DETOUR_LIMIT and not r[5]}
    for key in reasons:
        if key not in above:
            sys.exit('detour_reasons.tsv: ' + ' - '.join(sorted(key))
                     + f' ligger ikke over {DETOUR_LIMIT} x storcirkel uden vand imellem')
    ratios = [r if r[5] or frozenset((r[1], r[2])) not in reasons
              else r[:5] + (reasons[frozenset((r[1], r[2]))],) for r in ratios]
    excepted = [r for r in ratios if r[0] > DETOUR_LIMIT and r[5]]
    unexplained = [r for r in ratios if r[0] > DETOUR_LIMIT and not r[5]]
    for r in unexplained:
        print(f'  FEJL: {r[1]} - {r[2]}: {r[3]:.1f} km, storcirkel {r[4]:.1f} km, {r[0]:.2f} uden vand imellem')
    print(f'  {len(excepted)} par over {DETOUR_LIMIT} med vand imellem eller anden grund')
    if args.sources:
        print_sources(calib, errors, excepted)
    if unexplained:
        sys.exit(f'{len(unexplained)} par over {DETOUR_LIMIT} x storcirkel uden vand imellem')
    if args.check:
        return
    with open(EXCEPTIONS, 'w', encoding='utf-8', newline='\n') as f:
        f.write('fra\ttil\tvej_km\tstorcirkel_km\tgrund\n')
        for r in sorted(excepted, key=lambda r: (r[5], r[1], r[2])):
            f.write(f'{r[1]}\t{r[2]}\t{r[3]:.1f}\t{r[4]:.1f}\t{r[5]}\n')
    print(f'skrev {EXCEPTIONS}: {len(excepted)} rækker')

    # Ferry and flight connections, both directions.
    ferry = defaultdict(lambda: [0, 0])
    for r in read_tsv('ferry_routes.tsv'):
        ports = [p.strip() for p in r['havne'].split(';')]
        for p in ports:
            if p not in places.by_name:
                sys.exit(f'ferry_routes.tsv: ukendt havn {p}')
        for a in ports:
            for b in ports:
                if a != b:
                    ferry[(a, b)][0] |= int(r['passagerer'])
                    ferry[(a, b)][1] |= int(r['gods'])
    flights = set()
    for r in read_tsv('flight_routes.tsv'):
        for p in (r['fra'], r['til']):
            if p not in places.by_name:
                sys.exit(f'flight_routes.tsv: ukendt lufthavn {p}')
        flights.add((r['fra'], r['til']))
        flights.add((r['til'], r['fra']))

    place_flags = {}
    for r in places.rows:
        n = r['ByNavn']
        f = dict.fromkeys(FLAGS, 0)
        f['Alle'] = 1
        f['Bil'] = int(n in road_places)
        f['Bus'] = int(f['Bil'] and r['bus'] == '1')
        f['Fjernbus'] = int(f['Bus'] and r['fjernbus'] == '1')
        f['Bybus'] = int(f['Bus'] and r['bybusomraade'] != '')
        f['Færge'] = int(any(a == n and v[0] for (a, _), v in ferry.items()))
        f['Godsfærge'] = int(any(a == n and v[1] for (a, _), v in ferry.items()))
        f['Fly'] = int(any(a == n for a, _ in flights))
        f['fragtskib'] = int(r['fragtskib'])
        place_flags[n] = f

    connections = {}
    for (a, b), km in pairs.items():
        f = dict.fromkeys(FLAGS, 0)
        f['Alle'] = 1
        f['Bil'] = 1
        f['Bus'] = place_flags[a]['Bus'] & place_flags[b]['Bus']
        f['Fjernbus'] = int(place_flags[a]['Fjernbus'] and place_flags[b]['Fjernbus']
                            and sum(km) / 10.0 > FJERNBUS_MIN_KM)
        area_a = places.by_name[a]['bybusomraade']
        area_b = places.by_name[b]['bybusomraade']
        f['Bybus'] = int(f['Bus'] and area_a != '' and area_a == area_b
                         and sum(km) / 10.0 <= BYBUS_MAX_KM)
        connections[(a, b)] = f
    for (a, b), (pax, goods) in ferry.items():
        f = connections.setdefault((a, b), dict(dict.fromkeys(FLAGS, 0), Alle=1))
        f['Færge'] |= pax
        f['Godsfærge'] |= goods
    for (a, b) in flights:
        f = connections.setdefault((a, b), dict(dict.fromkeys(FLAGS, 0), Alle=1))
        f['Fly'] = 1

    merge_rail(places, place_flags, connections)
    nr = lambda n: places.by_name[n]['ByNr']
    write_tsv('PByNavne', ['ByNr', 'ByNavn'] + FLAGS,
              [[r['ByNr'], r['ByNavn']] + [place_flags[r['ByNavn']][k] for k in FLAGS]
               for r in sorted(places.rows, key=lambda r: r['ByNr'])])
    write_tsv('PForbnd', ['Fra', 'Til'] + FLAGS,
              [[nr(a), nr(b)] + [f[k] for k in FLAGS]
               for (a, b), f in sorted(connections.items(), key=lambda kv: (nr(kv[0][0]), nr(kv[0][1])))])
    write_tsv('Pafstand', ['Fra', 'Til', 'Land', 'By', 'Motor', 'MotorB'],
              [[nr(a), nr(b)] + km
               for (a, b), km in sorted(pairs.items(), key=lambda kv: (nr(kv[0][0]), nr(kv[0][1])))])

    kinds = defaultdict(int)
    for r in places.rows:
        kinds[r['art']] += 1
    print('steder: ' + ', '.join(f'{k} {v}' for k, v in sorted(kinds.items()))
          + f'; med vej {len(road_places)}')


if __name__ == '__main__':
    main()
