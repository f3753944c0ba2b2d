"""The rail network the rail tools share: the stations with their place numbers and the segments
between junctions with their stored routes, built from the inputs in input/ and numbered as the
network tables number them. generate.py writes the tables from it, route_ends.py chooses the
junctions, segment ends and route counts on it, and freight.py writes the freight trains' tables
of its segments.
"""
import heapq
import importlib.util
import math
import os
import sys
from collections import defaultdict

HERE = os.path.dirname(os.path.abspath(__file__))
INPUT = os.path.join(HERE, 'input')
ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
TABLES = os.path.join(ROOT, 'data', 'tables')
PLACES_INPUT = os.path.join(ROOT, 'tools', 'places', 'input')
# Positions of the stations for the data test's great-circle checks.
TEST_POSITIONS = os.path.join(ROOT, 'tests', 'rail', 'station_positions.tsv')

FIRST_STATION_NR = 1000
LAST_STATION_NR = 2999
# A town's station lies within this distance of the town's point.
TOWN_STATION_KM = 3.1
# Route strings hold at most this many segments.
MAX_ROUTE_SEGMENTS = 20
# A plausible route is at most this many times the great-circle distance; where the lines make
# a bend it is the shortest way on the rails, within this share and slack.
MAX_DETOUR = 1.6
DETOUR_TOLERANCE = 0.05
DETOUR_SLACK_KM = 1.0
# Names of the junctions that are not stations, as route lines show them (text of 30 at most).
JUNCTION_NAMES = {
    'Snoghøj (sporskifte mod Taulov)': 'Snoghøj (sporskifte)',
    'Fredericia–Padborg km 6,1': 'Fredericia–Padborg km 6,1',
}
# Ends of the Danish network at a border: the stub beyond the last station is left out.
BORDER_MARK = 'grænsen'
# The passenger model's test for an unreasonable train type names these segments: 19 with the
# Øresund train (electric), 9 and 11 with the Desiro (a diesel unit of the local lines).
UNREASONABLE = {19: 'uelektrificeret', 9: 'elektrificeret', 11: 'elektrificeret'}

# Types of the typical trains (train_types.tsv).
IC3, IC3_PAIR, IR4, ET, DESIRO, ME_DD, EB_DD, LINT, TANGO = 1, 2, 4, 5, 6, 7, 8, 9, 11


def _places_tool():
    # The place tool's module, for its file reading and distances; loaded from its file, since
    # both tools are named generate.py.
    spec = importlib.util.spec_from_file_location(
        'places_generate', os.path.join(ROOT, 'tools', 'places', 'generate.py'))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


places = _places_tool()
great_circle_km = places.great_circle_km



def read_tsv(path):
    # A row of the rail inputs may leave its last empty fields off.
    return places.read_tsv(path, pad=True)


def inp(name):
    return read_tsv(os.path.join(INPUT, name))


# Lines of the light rail (750 V DC, no main-line train runs on them) and the local lines.
LIGHT_RAIL_LINES = {'L21'} | {r['line_id'] for r in inp('local_lines.tsv')
                              if r['services'] == 'light_rail'}
LOCAL_LINES = {r['line_id'] for r in inp('local_lines.tsv')}
# Electrified lines whose wires feed no main-line locomotive (freight.py).
FREIGHT_NOT_ELECTRIC = {'L21'}
# The services of each line.
SERVICES = {r['line_id']: set(r['services'].replace('(', ';').split(';')) for r in inp('dk-rail-lines.tsv')}
SERVICES.update({r['line_id']: {r['services']} for r in inp('local_lines.tsv')})
# Urban km of the local lines as the network inputs count them: within max(1.5, 0.5 sqrt(inhabitants
# / 1000)) km of a town of 10,000 or more, the chord between two positions sampled at 40 points.
URBAN_MIN_INHABITANTS = 10000
URBAN_SAMPLES = 40


def write_tsv(path, header, rows):
    with open(path, 'w', encoding='utf-8', newline='\n') as f:
        f.write('\t'.join(header) + '\n')
        for r in rows:
            f.write('\t'.join(fmt(v) for v in r) + '\n')
    print(f'skrev {os.path.relpath(path, ROOT)}: {len(rows)} rækker')


def fmt(v):
    if isinstance(v, bool):
        return '1' if v else '0'
    if isinstance(v, float):
        return repr(round(v, 6))
    return str(v)


def shortest_paths(adj, source):
    """Dijkstra: node -> shortest km from source, adj giving (neighbour, km) pairs per node."""
    best = {source: 0.0}
    heap = [(0.0, source)]
    while heap:
        d, n = heapq.heappop(heap)
        if d > best[n]:
            continue
        for m, km in adj[n]:
            if d + km < best.get(m, math.inf):
                best[m] = d + km
                heapq.heappush(heap, (d + km, m))
    return best


# ---------------------------------------------------------------------------------------------
# Stations and their place numbers

class Stations:
    """Every station of the inputs with its place number and name in the place tables."""

    def __init__(self):
        self.rows = {r['station']: r for r in inp('dk-rail-stations.tsv')}
        for r in inp('local_stations.tsv'):
            if r['station'] in self.rows:
                sys.exit(f'local_stations.tsv: {r["station"]} er allerede i dk-rail-stations.tsv')
            if r['produkt'] not in ('local', 'light_rail'):
                sys.exit(f'local_stations.tsv: ukendt produkt {r["produkt"]}')
            row = dict.fromkeys(self.rows['København H'], '')
            row.update(station=r['station'], lat=r['lat'], lon=r['lon'], coord_source=r['coord_source'] or 'missing',
                       source=f'lokalbane: {r["kilde"]}')
            for k in ('regional', 'intercity', 'intercitylyn', 'ec_hamburg', 'stog', 'metro', 'local', 'light_rail'):
                row[k] = 'yes' if k == r['produkt'] else 'no'
            self.rows[r['station']] = row
        # Light-rail trains also call at the junction stations of the light-rail lines.
        for line in inp('local_lines.tsv'):
            if line['services'] == 'light_rail':
                self.rows[parse_stations(line['stations'])[0][0]]['light_rail'] = 'yes'
        # The products of the timetable patterns call where the network table left them open.
        for r in inp('stops.tsv'):
            if r['station'] not in self.rows:
                sys.exit(f'stops.tsv: {r["station"]} er ikke en station i dk-rail-stations.tsv')
            if r['produkt'] not in ('intercity', 'regional'):
                sys.exit(f'stops.tsv: ukendt produkt {r["produkt"]}')
            self.rows[r['station']][r['produkt']] = 'yes'
        towns = read_tsv(os.path.join(PLACES_INPUT, 'places.tsv'))
        self.towns = {t['ByNavn']: t for t in towns}
        self.town_nrs = {int(t['ByNr']) for t in towns}
        alias = {r['station']: r['by'] for r in inp('station_towns.tsv')}
        self.numbers = {r['navn']: int(r['ByNr']) for r in inp('numbers.tsv')}
        renamed = {r['station']: r['ByNavn'] for r in inp('place_names.tsv')}
        self.nr = {}     # station or junction -> place number
        self.name = {}   # station or junction -> ByNavn
        self.unnumbered = []
        for s, r in self.rows.items():
            town = alias.get(s)
            if town is None and s in self.towns and r['lat']:
                t = self.towns[s]
                if great_circle_km(self.coord(s), (float(t['lat']), float(t['lon']))) <= TOWN_STATION_KM:
                    town = s
            if town is not None:
                if town not in self.towns:
                    sys.exit(f'station_towns.tsv: {town} er ikke et sted i places.tsv')
                self.nr[s] = int(self.towns[town]['ByNr'])
                self.name[s] = town
            elif s in self.numbers:
                self.nr[s] = self.numbers[s]
                self.name[s] = renamed.get(s, s)
            else:
                self.unnumbered.append(s)
        for raw, shown in JUNCTION_NAMES.items():
            if raw in self.numbers:
                self.nr[raw] = self.numbers[raw]
                self.name[raw] = shown
            else:
                self.unnumbered.append(raw)
        used = defaultdict(list)
        for s, n in self.nr.items():
            used[n].append(s)
        for n, ss in used.items():
            if len(ss) > 1:
                sys.exit(f'ByNr {n} bruges af {", ".join(ss)}')
        for s, n in self.numbers.items():
            if not FIRST_STATION_NR <= n <= LAST_STATION_NR:
                sys.exit(f'numbers.tsv: {s} har ByNr {n} uden for {FIRST_STATION_NR}-{LAST_STATION_NR}')
            if s in self.nr and self.nr[s] != n:
                sys.exit(f'numbers.tsv: {s} er en bys station og skal ikke have sit eget nummer')
        names = defaultdict(list)
        for s, n in self.name.items():
            names[n].append(s)
        for n, ss in names.items():
            if len(ss) > 1:
                sys.exit(f'navnet {n} bruges af {", ".join(ss)}')
            if len(n) > 30:
                sys.exit(f'{n}: navnet er over 30 tegn (segmentenderne er tekst(30))')
            if n in self.towns and int(self.towns[n]['ByNr']) != self.nr[ss[0]]:
                sys.exit(f'{ss[0]}: navnet {n} er allerede et andet sted i places.tsv')

    def coord(self, s):
        r = self.rows.get(s)
        if r is None or not r['lat']:
            return None
        return float(r['lat']), float(r['lon'])

    def number_new(self):
        taken = set(self.numbers.values())
        nxt = max(taken | {FIRST_STATION_NR - 1}) + 1
        with open(os.path.join(INPUT, 'numbers.tsv'), 'a', encoding='utf-8') as f:
            for s in self.unnumbered:
                f.write(f'{nxt}\t{s}\n')
                print(f'nyt nummer {nxt}: {s}')
                nxt += 1


# ---------------------------------------------------------------------------------------------
# The local lines: stations placed by their km or between neighbours by great-circle distance

def parse_stations(text):
    """"A 0.0; B; C 12.9" -> [(name, km or None)]."""
    out = []
    for part in text.split(';'):
        part = part.strip()
        head, _, tail = part.rpartition(' ')
        try:
            out.append((head, float(tail)))
        except ValueError:
            out.append((part, None))
    return out


def urban_share(points, towns):
    """Share of the polyline through points that lies within a town's urban radius."""
    inside = total = 0
    for p, q in zip(points, points[1:]):
        for i in range(URBAN_SAMPLES):
            f = (i + 0.5) / URBAN_SAMPLES
            x = (p[0] + f * (q[0] - p[0]), p[1] + f * (q[1] - p[1]))
            total += 1
            inside += any(great_circle_km(x, c) <= r for c, r in towns)
    return inside / total if total else 0.0


def local_line_segments(stations):
    """The stretches of local_lines.tsv as rows of dk-rail-segments.tsv."""
    lines = inp('local_lines.tsv')
    towns = [((float(t['lat']), float(t['lon'])), max(1.5, 0.5 * math.sqrt(int(t['indb']) / 1000)))
             for t in stations.towns.values() if t['indb'] and int(t['indb']) >= URBAN_MIN_INHABITANTS]
    coord = stations.coord

    def gc_along(seq):
        return sum(great_circle_km(coord(a), coord(b)) for a, b in zip(seq, seq[1:]))

    # Lines sharing one published total: the great-circle km of all their stations scaled to it.
    group_factor = {}
    for line in lines:
        if line['gruppe_km']:
            names = [n for n, _ in parse_stations(line['stations']) if coord(n)]
            group_factor.setdefault(line['gruppe_km'], 0.0)
            group_factor[line['gruppe_km']] += gc_along(names)
    group_factor = {k: float(k) / v for k, v in group_factor.items()}

    rows = []
    for line in lines:
        seq = parse_stations(line['stations'])
        for name, _ in seq:
            if name not in stations.rows:
                sys.exit(f'local_lines.tsv: {name} ({line["line_id"]}) er ikke en station')
        if line['gruppe_km']:
            # Stations with a position take their km from the shared factor; a station with its
            # own km keeps it.
            f = group_factor[line['gruppe_km']]
            km, at, last = [], 0.0, None
            for name, k in seq:
                if coord(name):
                    if last is not None:
                        at += great_circle_km(coord(last), coord(name)) * f
                    last = name
                    km.append(at)
                else:
                    km.append(k)
            seq = [(n, k) for (n, _), k in zip(seq, km)]
        else:
            seq[-1] = (seq[-1][0], float(line['length_km'])) if seq[-1][1] is None else seq[-1]
        # Stations without km between two with km, in proportion to the great-circle distance.
        known = [i for i, (_, k) in enumerate(seq) if k is not None]
        for i, j in zip(known, known[1:]):
            if j == i + 1:
                continue
            names = [n for n, _ in seq[i:j + 1]]
            if not all(coord(n) for n in names):
                sys.exit(f'local_lines.tsv: {", ".join(names)}: uden km og uden position')
            total = gc_along(names)
            d = 0.0
            for m in range(i + 1, j):
                d += great_circle_km(coord(names[m - i - 1]), coord(names[m - i]))
                seq[m] = (seq[m][0], seq[i][1] + (seq[j][1] - seq[i][1]) * d / total)
        kms = [k for _, k in seq]
        if any(b <= a for a, b in zip(kms, kms[1:])):
            sys.exit(f'local_lines.tsv: {line["line_id"]}: km stiger ikke langs linjen')
        # Urban km: the chord between the positions around each stretch.
        pos = [i for i, (n, _) in enumerate(seq) if coord(n)]
        for s, ((a, ka), (b, kb)) in enumerate(zip(seq, seq[1:])):
            before = max((i for i in pos if i <= s), default=None)
            after = min((i for i in pos if i >= s + 1), default=None)
            share = 0.0
            if before is not None and after is not None:
                p, q = coord(seq[before][0]), coord(seq[after][0])
                span = seq[after][1] - seq[before][1]
                f1, f2 = (ka - seq[before][1]) / span, (kb - seq[before][1]) / span
                pts = [(p[0] + f * (q[0] - p[0]), p[1] + f * (q[1] - p[1])) for f in (f1, f2)]
                share = urban_share(pts, towns)
            km = round(kb - ka, 3)
            rows.append({'line_id': line['line_id'], 'from_node': a, 'to_node': b, 'km': str(km),
                         'urban_km': str(round(km * share, 3)), 'electrified': line['electrified']})
    return rows


# ---------------------------------------------------------------------------------------------
# The network: segments between junctions

class Network:
    def __init__(self, stations, extra_junctions=None, edges=None, ends=None, counts=None):
        """extra_junctions: the stations made junctions (junctions.tsv unless given); edges: the
        edges of another network of the same inputs, to try other junctions without rebuilding;
        ends: [(end 1, end 2)] of segments stored in that order (segment_ends.tsv unless given);
        counts: {(junction, junction): segments} of the routes stored as fewer segments
        (route_counts.tsv unless given)."""
        self.st = stations
        if edges is None:
            edges, self.lengthened, self.line_km = self._edges(stations)
        self._build(edges, {r['station'] for r in inp('junctions.tsv')} if extra_junctions is None else extra_junctions)
        self._order_ends([(r['ende1'], r['ende2']) for r in inp('segment_ends.tsv')] if ends is None else ends)
        if counts is None:
            counts = {(r['fra'], r['til']): int(r['segmenter']) for r in inp('route_counts.tsv')}
        self._through_segments(counts)

    @staticmethod
    def _edges(stations):
        edges, lengthened = [], []
        line_km = defaultdict(float)  # km of each line as modelled, its stub beyond a border included
        for r in inp('dk-rail-segments.tsv') + local_line_segments(stations):
            a, b = r['from_node'], r['to_node']
            if BORDER_MARK in a.lower() or BORDER_MARK in b.lower():
                line_km[r['line_id']] += float(r['km'])
                continue
            km, urban = float(r['km']), float(r['urban_km'])
            ca, cb = stations.coord(a), stations.coord(b)
            if ca and cb:
                # A stretch is never shorter than the straight line between its stations; where
                # a published line length is, the positions between its ends were squeezed.
                gc = math.ceil(great_circle_km(ca, cb) * 100) / 100
                if km < gc:
                    lengthened.append((r['line_id'], a, b, km, gc))
                    urban = urban * gc / km if km > 0 else 0.0
                    km = gc
            edges.append((a, b, km, urban, r['electrified'] == 'yes', r['line_id']))
            line_km[r['line_id']] += km
        return edges, lengthened, line_km

    def _build(self, edges, extra):
        self.adj = defaultdict(list)
        for i, (a, b, *_rest) in enumerate(edges):
            self.adj[a].append(i)
            self.adj[b].append(i)
        self.edges = edges

        def is_junction(n):
            inc = self.adj[n]
            if len(inc) != 2:
                return True
            # Electrified and other track meet: the typical trains change there.
            return edges[inc[0]][4] != edges[inc[1]][4]

        for n in extra - set(self.adj):
            sys.exit(f'junctions.tsv: {n} ligger ikke på nettet')
        self.junctions = {n for n in self.adj if is_junction(n) or n in extra}
        for n in self.adj:
            if n not in self.st.nr and n in self.junctions:
                sys.exit(f'knuden {n} har intet stednummer (numbers.tsv)')

        # Segments in the order of the lines: each chain of edges from junction to junction.
        self.segments = []  # dict(id, ends, nodes [(name, km from end 1)], km, urban, electrified)
        seg_of_edge = {}
        for i, e in enumerate(edges):
            if i in seg_of_edge:
                continue
            chain = self._chain(i)
            sid = len(self.segments) + 1
            for j in chain['edges']:
                seg_of_edge[j] = sid
            chain['id'] = sid
            self.segments.append(chain)
        self._reserve_numbers()
        self.seg_of_station = {}
        for s in self.segments:
            for name, _ in s['nodes'][1:-1]:
                if name in self.st.rows:
                    self.seg_of_station[name] = s['id']

    def _order_ends(self, ends):
        """Stores the segments of ends with their ends in the order given."""
        for a, b in ends:
            found = [s for s in self.segments if set(s['ends']) == {a, b}]
            if len(found) != 1:
                sys.exit(f'segment_ends.tsv: {a} - {b} er {len(found)} segmenter')
            s = found[0]
            if s['ends'] == (b, a):
                s['ends'] = (a, b)
                s['nodes'] = [(n, round(s['km'] - km, 3)) for n, km in reversed(s['nodes'])]

    def lines_of(self, seg):
        """The lines of a segment; a through segment has those of its first stretch, as all its
        stretches have the same trains."""
        return seg['lines'] if 'lines' in seg else {self.edges[e][5] for e in seg['edges']}

    def signature(self, edge_ids, electrified):
        """What the trains tables hold of a stretch: the typical train of each product, whether the
        intercity and high-speed trains run and the freight train's traction."""
        lines = {self.edges[e][5] for e in edge_ids}
        served = set().union(*(SERVICES[l] for l in lines))
        return (electrified, regional_type(lines, electrified), 'IC' in served, 'ICL' in served,
                electrified and not lines & FREIGHT_NOT_ELECTRIC)

    def _through_segments(self, counts):
        """Stores the routes of counts as that many segments: neighbouring stretches with the same
        signature are joined into through segments without stations, as the route finder ranks
        route ends by their count of segments. Each through segment is added once."""
        self.pieces = len(self.segments)
        self.compressed = {}
        if not counts:
            return
        paths = self.routes(strict=False, through=False)
        sig = {s['id']: self.signature(s['edges'], s['electrified']) for s in self.segments}
        seg = {s['id']: s for s in self.segments}
        made = {}
        for (a, b), n in sorted(counts.items()):
            path = paths.get((a, b))
            if path is None:
                sys.exit(f'route_counts.tsv: ingen rute {a} - {b}')
            tokens = [[i] for i in path]
            while len(tokens) > n:
                for k in range(len(tokens) - 1):
                    if sig[tokens[k][-1]] == sig[tokens[k + 1][0]]:
                        tokens[k:k + 2] = [tokens[k] + tokens[k + 1]]
                        break
                else:
                    sys.exit(f'route_counts.tsv: {a} - {b} kan ikke gives i {n} segmenter')
            ids = []
            for t in tokens:
                if len(t) == 1:
                    ids.append(t[0])
                    continue
                key = min(tuple(t), tuple(reversed(t)))
                if key not in made:
                    first = seg[key[0]]['ends']
                    start = first[0] if first[1] in seg[key[1]]['ends'] else first[1]
                    km = round(sum(seg[i]['km'] for i in key), 3)
                    if len({sig[i] for i in key}) != 1:
                        sys.exit(f'route_counts.tsv: {a} - {b}: gennemgående segment over forskellige tog')
                    end = start
                    for i in key:
                        x, y = seg[i]['ends']
                        end = y if x == end else x
                    made[key] = {'id': len(self.segments) + 1, 'ends': (start, end), 'nodes': [(start, 0.0), (end, km)],
                                 'km': km, 'urban': round(sum(seg[i]['urban'] for i in key), 3),
                                 'electrified': seg[key[0]]['electrified'], 'through': key,
                                 'edges': [e for i in key for e in seg[i]['edges']], 'lines': self.lines_of(seg[key[0]])}
                    self.segments.append(made[key])
                ids.append(made[key]['id'])
            self.compressed[(a, b)] = ids

    def _reserve_numbers(self):
        """Swaps segment numbers so that 9, 11 and 19 are segments where the train types of the
        unreasonable-type test cannot run."""
        kind = lambda seg: 'elektrificeret' if seg['electrified'] else 'uelektrificeret'
        for sid, want in sorted(UNREASONABLE.items()):
            if kind(self.segments[sid - 1]) == want:
                continue
            for j in range(sid, len(self.segments)):
                if j + 1 not in UNREASONABLE and kind(self.segments[j]) == want:
                    a, b = self.segments[sid - 1], self.segments[j]
                    self.segments[sid - 1], self.segments[j] = b, a
                    b['id'], a['id'] = sid, j + 1
                    break
            else:
                sys.exit(f'intet {want} segment til nummer {sid}')

    def _chain(self, start):
        """The chain of edges through edge start between two junctions, in line direction."""
        a, b = self.edges[start][0], self.edges[start][1]
        back = self._walk(a, start)
        fwd = self._walk(b, start)
        order = [e for e, _ in reversed(back)] + [start] + [e for e, _ in fwd]
        first = back[-1][1] if back else a
        nodes, km, urban, electrified = [(first, 0.0)], 0.0, 0.0, set()
        cur = first
        for e in order:
            x, y, length, u, el, _ = self.edges[e]
            cur = y if x == cur else x
            km += length
            urban += u
            electrified.add(el)
            nodes.append((cur, round(km, 3)))
        if len(electrified) != 1:
            sys.exit(f'segmentet {first} - {cur} er kun delvist elektrificeret')
        return {'edges': order, 'ends': (first, cur), 'nodes': nodes, 'km': round(km, 3),
                'urban': round(urban, 3), 'electrified': electrified.pop()}

    def _walk(self, node, via):
        """Edges beyond node, away from edge via, up to the next junction: [(edge, far node)]."""
        out = []
        while node not in self.junctions:
            nxt = [e for e in self.adj[node] if e != via][0]
            x, y = self.edges[nxt][0], self.edges[nxt][1]
            node = y if x == node else x
            out.append((nxt, node))
            via = nxt
        return out

    def rail_graph(self, excluded_lines=()):
        adj = defaultdict(list)
        for x, y, km, _u, _e, line in self.edges:
            if line not in excluded_lines:
                adj[x].append((y, km))
                adj[y].append((x, km))
        return adj

    def distances_from(self, a):
        """Shortest km on the rails from node a to every node."""
        return shortest_paths(self.rail_graph(), a)

    def shortest_km(self, a, b, excluded_lines=()):
        """Shortest km between two nodes over the stretches outside the excluded lines."""
        return shortest_paths(self.rail_graph(excluded_lines), a).get(b, math.inf)

    def nr(self, name):
        return self.st.nr[name]

    def routes(self, strict=True, through=True):
        """Dijkstra on km between every ordered pair of junctions: (j1, j2) -> [segment ids], with
        the through segments of route_counts.tsv; with strict, a route of more than
        MAX_ROUTE_SEGMENTS segments ends the run."""
        adj = defaultdict(list)
        for s in self.segments[:getattr(self, 'pieces', len(self.segments))]:
            a, b = s['ends']
            adj[a].append((b, s['km'], s['id']))
            adj[b].append((a, s['km'], s['id']))
        out = {}
        for src in sorted(self.junctions, key=self.nr):
            best = {src: (0.0, 0)}
            via = {}
            heap = [(0.0, 0, src)]
            done = set()
            while heap:
                km, count, n = heapq.heappop(heap)
                if n in done:
                    continue
                done.add(n)
                for m, length, sid in sorted(adj[n], key=lambda t: t[2]):
                    cand = (round(km + length, 6), count + 1)
                    if m not in best or cand < best[m]:
                        best[m] = cand
                        via[m] = (n, sid)
                        heapq.heappush(heap, (cand[0], cand[1], m))
            for dst in self.junctions:
                if dst == src or dst not in best:
                    continue
                path = []
                n = dst
                while n != src:
                    n, sid = via[n]
                    path.append(sid)
                path.reverse()
                if through:
                    path = self.compressed.get((src, dst), path)
                if strict and len(path) > MAX_ROUTE_SEGMENTS:
                    sys.exit(f'ruten {src} - {dst} har {len(path)} segmenter (højst {MAX_ROUTE_SEGMENTS})')
                out[(src, dst)] = path
        return out


def regional_type(lines, electrified):
    """The typical regional train of a segment from the lines it lies on."""
    if lines & LIGHT_RAIL_LINES:
        return TANGO
    # The local lines run LINT 41 units (Lokaltog) and two-car diesel units (Lemvigbanen).
    if lines <= LOCAL_LINES:
        return LINT
    if 'L22' in lines:
        return DESIRO
    # The Øresund trains left the coast line in 2023 (dk-rail-train-types.tsv); the EB with
    # double-deck coaches runs it now, as the other electrified Zealand lines.
    if 'L31' in lines:
        return ET
    if lines <= {'L08', 'L12', 'L13', 'L14', 'L15', 'L16', 'L17', 'L18', 'L19', 'L20', 'L32', 'L33'}:
        return LINT
    # The ME locomotives were retired in December 2021: Zealand track without wires has IC3 units.
    if lines & {'L24', 'L09', 'L10', 'L11'}:
        return IC3
    if electrified and lines & {'L02', 'L03', 'L04', 'L05', 'L06', 'L07'}:
        return IR4
    return EB_DD if electrified else IC3
