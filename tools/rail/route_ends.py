"""Chooses the junctions, the order of segment ends and the count of segments of the stored routes,
so that the route finder, which ranks a leg's route ends by the count of segments of their stored
routes (the last of the fewest wins a tie), takes a way within DETOUR_TOLERANCE + DETOUR_SLACK_KM
of the shortest way on the rails for every pair of stations.

Three means, searched together:
- a station made a junction splits its segment (junctions.tsv);
- a stored route may be given in fewer segments than the stretches it passes: neighbouring
  stretches with the same trains become one through segment without stations (route_counts.tsv),
  which also keeps every route within MAX_ROUTE_SEGMENTS however many junctions there are;
- the order of a segment's two ends decides a tie of counts (segment_ends.tsv).

Run by generate.py --junctions; it starts from the inputs as they are and writes the three files.
"""
import multiprocessing
import os
import random
import sys
from collections import defaultdict

import network


class Search:
    """The counts of the stored routes (between the fewest and the most segments they can be given
    in) and the order of segment ends, for one set of junctions. For every pair of station classes
    (a junction, or the stations inside one segment) the value of each pair of route ends is fixed;
    only which ends the ranking takes depends on the counts."""

    def __init__(self, stations, junctions, shortest, edges):
        self.net = net = network.Network(stations, extra_junctions=junctions, edges=edges, ends=[], counts={})
        seg = self.seg = {s['id']: s for s in net.segments}
        sig = {i: net.signature(s['edges'], s['electrified']) for i, s in seg.items()}
        paths = net.routes(strict=False, through=False)
        junctions = sorted(net.junctions, key=stations.nr.get)
        self.km, self.hi, self.lo = {}, {}, {}
        for a in junctions:
            for b in junctions:
                p = [] if a == b else paths[(a, b)]
                self.km[(a, b)] = sum(seg[i]['km'] for i in p)
                self.hi[(a, b)] = len(p)
                self.lo[(a, b)] = sum(1 for k, i in enumerate(p) if k == 0 or sig[i] != sig[p[k - 1]])
        self.count = {k: min(v, network.MAX_ROUTE_SEGMENTS) for k, v in self.hi.items()}
        self.flipped = set()
        self.members = defaultdict(list)  # class -> [(station, km from end 1)]
        for n in net.adj:
            if n not in stations.rows:
                continue
            if n in net.junctions:
                self.members[('j', n)] = [(n, 0.0)]
            else:
                s = net.seg_of_station[n]
                self.members[('s', s)].append((n, dict(seg[s]['nodes'])[n]))
        self.classes = sorted(self.members, key=str)
        self.end_pair = {c: (c[1], c[1]) if c[0] == 'j' else seg[c[1]]['ends'] for c in self.classes}
        self.with_end = defaultdict(list)
        for c in self.classes:
            for x in set(self.end_pair[c]):
                self.with_end[x].append(c)
        # (pairs too long, their km beyond the shortest way) of every class pair and route ends.
        self.value = {}
        for cf in self.classes:
            for ct in self.classes:
                if cf == ct:
                    continue
                v = {}
                for a in set(self.end_pair[cf]):
                    fd = self._to_end(cf, a)
                    for b in set(self.end_pair[ct]):
                        td = self._to_end(ct, b)
                        rk = self.km[(a, b)]
                        over, excess = 0, 0.0
                        for f, x in fd:
                            sh = shortest[f]
                            for t, y in td:
                                km = x + rk + y
                                if km > sh[t] * (1 + network.DETOUR_TOLERANCE) + network.DETOUR_SLACK_KM:
                                    over += 1
                                    excess += km - sh[t]
                        v[(a, b)] = (over, excess)
                self.value[(cf, ct)] = v
        self.now = {k: self._eval(k) for k in self.value}

    def start_from_inputs(self):
        """The counts and segment ends of route_counts.tsv and segment_ends.tsv, where they fit."""
        for r in network.inp('route_counts.tsv'):
            k, n = (r['fra'], r['til']), int(r['segmenter'])
            if k in self.count and self.lo[k] <= n <= self.hi[k]:
                self.count[k] = n
        for r in network.inp('segment_ends.tsv'):
            for i, s in self.seg.items():
                if s['ends'] == (r['ende2'], r['ende1']):
                    self.flipped.add(i)
        self.now = {k: self._eval(k) for k in self.value}

    def _to_end(self, c, end):
        if c[0] == 'j':
            return [(c[1], 0.0)]
        s = self.seg[c[1]]
        return [(n, km if end == s['ends'][0] else s['km'] - km) for n, km in self.members[c]]

    def ends(self, c):
        a, b = self.end_pair[c]
        return (b, a) if c[0] == 's' and c[1] in self.flipped else (a, b)

    def _eval(self, k):
        (fa, fb), (ta, tb) = self.ends(k[0]), self.ends(k[1])
        best = None
        for a, b in ((fa, ta), (fa, tb), (fb, ta), (fb, tb)):
            n = 0 if a == b else self.count[(a, b)]
            if best is None or n <= best[0]:
                best = (n, a, b)
        return self.value[k][best[1:]]

    def total(self):
        return sum(v[0] for v in self.now.values()), round(sum(v[1] for v in self.now.values()), 3)

    def move(self, m, keep=False):
        """Change of (pairs, excess km) by a move: ('c', (pair, count)) or ('f', segment)."""
        if m[0] == 'c':
            pair, n = m[1]
            old, self.count[pair] = self.count[pair], n
            touched = [(cf, ct) for cf in self.with_end[pair[0]] for ct in self.with_end[pair[1]] if cf != ct]
        else:
            self.flipped ^= {m[1]}
            c = ('s', m[1])
            touched = [(c, x) for x in self.classes if x != c] + [(x, c) for x in self.classes if x != c]
        do, de, new = 0, 0.0, {}
        for k in touched:
            new[k] = v = self._eval(k)
            do += v[0] - self.now[k][0]
            de += v[1] - self.now[k][1]
        if keep:
            self.now.update(new)
        elif m[0] == 'c':
            self.count[pair] = old
        else:
            self.flipped ^= {m[1]}
        return do, round(de, 6)

    def improve(self, rounds=400, seed=1):
        """Best single moves among those that touch a pair too long; sideways moves (no more pairs)
        when none helps, at most 30 in a row."""
        if any(self.lo[k] > network.MAX_ROUTE_SEGMENTS for k in self.lo):
            return None
        rnd = random.Random(seed)
        stall = 0
        for _ in range(rounds):
            bad = sorted((k for k, v in self.now.items() if v[0] > 0), key=str)
            if not bad:
                break
            moves = set()
            for cf, ct in bad:
                for a in set(self.end_pair[cf]):
                    for b in set(self.end_pair[ct]):
                        if a != b:
                            for n in range(self.lo[(a, b)], min(self.hi[(a, b)], network.MAX_ROUTE_SEGMENTS) + 1):
                                if n != self.count[(a, b)]:
                                    moves.add(('c', ((a, b), n)))
                moves |= {('f', c[1]) for c in (cf, ct) if c[0] == 's'}
            scored = sorted((self.move(m), rnd.random(), m) for m in sorted(moves, key=str))
            d, _, m = scored[0]
            if d < (0, 0.0):
                self.move(m, keep=True)
                stall = 0
                continue
            side = [x for x in scored if x[0][0] <= 0]
            if not side or stall > 30:
                break
            self.move(rnd.choice(side[:20])[2], keep=True)
            stall += 1
        return self.total()


_SHARED = {}


def _try(junctions):
    s = Search(_SHARED['stations'], set(junctions), _SHARED['shortest'], _SHARED['edges'])
    return s.improve(), sorted(junctions)


def choose(stations, workers=4):
    """Adds, one at a time, the station whose junction most cuts the pairs too long (their km next),
    each set of junctions searched for its counts and segment ends, until none helps."""
    base = network.Network(stations, extra_junctions=set(), ends=[], counts={})
    on_net = [n for n in base.adj if n in stations.rows]
    _SHARED.update(stations=stations, edges=base.edges, shortest={n: base.distances_from(n) for n in on_net})
    junctions = {r['station'] for r in network.inp('junctions.tsv')}
    best = Search(stations, junctions, _SHARED['shortest'], base.edges)
    best.start_from_inputs()
    score = best.improve()
    print(f'start: {len(junctions)} knuder, {score[0]} par, {score[1]:.0f} km for meget', flush=True)
    pool = multiprocessing.get_context('fork').Pool(workers)
    while score[0] > 0:
        segs = {c[1] for k, v in best.now.items() if v[0] > 0 for c in k if c[0] == 's'}
        near = sorted({n for s in segs for n, _ in best.seg[s]['nodes'][1:-1] if n in stations.rows}, key=stations.nr.get)
        found = [r for r in pool.map(_try, [sorted(junctions | {n}) for n in near]) if r[0] is not None]
        if not found or min(found)[0] >= score:
            break
        junctions = set(min(found)[1])
        best = Search(stations, junctions, _SHARED['shortest'], base.edges)
        score = best.improve()
        print(f'  {len(junctions)} knuder: {score[0]} par, {score[1]:.0f} km for meget', flush=True)
        write(stations, best)
    pool.close()
    write(stations, best)
    return score


def write(stations, search):
    def put(name, head, rows):
        with open(os.path.join(network.INPUT, name), encoding='utf-8') as f:
            comments = [line for line in f if line.startswith('#')]
        with open(os.path.join(network.INPUT, name), 'w', encoding='utf-8', newline='\n') as f:
            f.write('\t'.join(head) + '\n')
            f.writelines(comments)
            f.writelines('\t'.join(str(v) for v in r) + '\n' for r in rows)
        print(f'skrev input/{name}: {len(rows)} rækker')

    nr = stations.nr
    put('junctions.tsv', ['station', 'grund'],
        [(n, 'deler segmentet') for n in sorted(search.net.junctions - network.Network(
            stations, extra_junctions=set(), edges=search.net.edges, ends=[], counts={}).junctions, key=nr.get)])
    put('segment_ends.tsv', ['ende1', 'ende2'],
        sorted(tuple(reversed(search.seg[i]['ends'])) for i in search.flipped))
    put('route_counts.tsv', ['fra', 'til', 'segmenter'],
        sorted((a, b, n) for (a, b), n in search.count.items() if n != search.hi[(a, b)]))


if __name__ == '__main__':
    sys.exit('kør generate.py --junctions')
