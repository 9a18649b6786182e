#!/usr/bin/env python3
"""Writes the residual files of this example, RES.DAT and RES_Y.DAT, as the fitting suite leaves
them after fitting Misra1a: the residual (observed minus predicted y) of each point at the
certified parameter values, against the number of the point (RES.DAT) and against the
predicted value (RES_Y.DAT). Two numbers per line. Standard library only:

    python3 examples/exponential-fit/make_residuals.py
"""
import math
import os

from make_example import B1, B2, X, Y

HERE = os.path.dirname(os.path.abspath(__file__))


def predicted(x):
    return B1 * (1.0 - math.exp(-B2 * x))


def write(name, lines):
    with open(os.path.join(HERE, name), 'wb') as out:
        out.write(''.join(line + '\r\n' for line in lines).encode('ascii'))


def main():
    points = [(predicted(x), y - predicted(x)) for x, y in zip(X, Y)]
    write('RES.DAT', [' %4d  %15.7E' % (i, r) for i, (_, r) in enumerate(points, start=1)])
    write('RES_Y.DAT', [' %15.7E  %15.7E' % p for p in points])


if __name__ == '__main__':
    main()
