#!/usr/bin/env python3
"""Writes the freight trains' tables of the rail network: the typical train type of every segment
(GtogDefL) and the typical weights of a freight train on it (AvrWght).

Builds the network of network.py, as tools/rail/generate.py does (same inputs, same segment
numbers), and writes data/tables/GtogDefL.tsv and data/tables/AvrWght.tsv. Which stations freight
trains serve is input/freight_stations.tsv, read by generate.py for the place flags. Not run at
build time: run it by hand after generate.py whenever the network changes.

    python3 tools/rail/freight.py

Every figure is described in data/SOURCES.md (section "Freight trains on the rail network").
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import network  # noqa: E402  (numbered as the network tables number it)

DIESEL, ELECTRIC = 1, 2  # GLitra: one diesel locomotive, one electric locomotive
# Light rail overhead line (750 V DC) does not feed main-line locomotives.
NOT_MAIN_LINE_ELECTRIC = network.FREIGHT_NOT_ELECTRIC

# Typical freight trains, whole tonnes: goods weight and weight on the hook (wagons and goods). On
# electrified lines the transit trains between Germany and Sweden, hauled electrically, up to
# 835 m long; elsewhere the domestic trains behind a diesel locomotive. Estimates, see SOURCES.md.
WEIGHTS = {
    # kind of line: (goods diesel, goods electric, on the hook diesel, on the hook electric)
    'elektrificeret': (600, 800, 1100, 1400),
    'ikke elektrificeret': (500, 500, 950, 950),
}
SOURCE = {
    'elektrificeret': 'Skøn: transitgodstog på elektrificeret strækning (se data/SOURCES.md)',
    'ikke elektrificeret': 'Skøn: godstog med diesellokomotiv (se data/SOURCES.md)',
}


def main_line_electric(net, seg):
    return seg['electrified'] and not net.lines_of(seg) & NOT_MAIN_LINE_ELECTRIC


def main():
    stations = network.Stations()
    if stations.unnumbered:
        sys.exit('uden stednummer (kør generate.py --number): ' + ', '.join(stations.unnumbered))
    net = network.Network(stations)
    name = stations.name
    default_rows, weight_rows = [], []
    for seg in net.segments:
        electric = main_line_electric(net, seg)
        kind = 'elektrificeret' if electric else 'ikke elektrificeret'
        gd, ge, wd, we = WEIGHTS[kind]
        assert gd <= 0.8 * wd and ge <= 0.8 * we
        a, b = seg['ends']
        default_rows.append([seg['id'], ELECTRIC if electric else DIESEL])
        weight_rows.append([seg['id'], name[a], name[b], gd, ge, wd, we, SOURCE[kind]])
    network.write_tsv(os.path.join(network.TABLES, 'GtogDefL.tsv'), ['SegmentID', 'DefaultLitra'], default_rows)
    network.write_tsv(os.path.join(network.TABLES, 'AvrWght.tsv'),
                       ['SegmentID', 'Fra', 'Til', 'Godsvaegt_diesel_ton', 'Godsvaegt_el_ton', 'Vaegt_paa_krog_diesel_ton',
                        'Vaegt_paa_krog_el_ton', 'Kilde'], weight_rows)
    km = {True: 0.0, False: 0.0}
    for seg in net.segments[:net.pieces]:
        km[main_line_electric(net, seg)] += seg['km']
    print(f'elektrificeret {km[True]:.1f} km, ikke elektrificeret {km[False]:.1f} km')


if __name__ == '__main__':
    main()
