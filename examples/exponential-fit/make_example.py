#!/usr/bin/env python3
"""Writes this example folder as the fitting suite would leave it after fitting the NIST StRD
data set Misra1a (14 points, y = b1*(1 - exp(-b2*x))).

The model is built-in model 58, y = A*(1 - exp(B*x)), so A = b1 and B = -b2. The fitted values
are the certified ones; the covariance matrix of (A, B) is s^2 (J^T J)^-1 with J the Jacobian
of the model at the certified values and s the certified residual standard deviation.
Standard library only:

    python3 examples/exponential-fit/make_example.py
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))

# NIST StRD, nonlinear regression, Misra1a (lower difficulty).
X = [77.6, 114.9, 141.1, 190.8, 239.9, 289.0, 332.8, 378.4, 434.8, 477.3,
     536.8, 593.1, 689.1, 760.0]
Y = [10.07, 14.73, 17.94, 23.93, 29.61, 35.18, 40.02, 44.82, 50.76, 55.05,
     61.01, 66.40, 75.47, 81.78]
B1 = 2.3894212918E+02
B2 = 5.5015643181E-04
RESIDUAL_SD = 1.0187876330E-01
CERTIFIED_SS = 1.2455138894E-01
START = [500.0, -1.0e-4]  # NIST start 1, b2 with the sign of model 58's B
UY = [1.0] * len(X)  # the y uncertainties of DADOS.DAD, also the error bars of GRAFIC2.DAT

A, B = B1, -B2


def covariance():
    """s^2 (J^T J)^-1 for the parameters (A, B) of model 58."""
    jac = [(1.0 - math.exp(B * x), -A * x * math.exp(B * x)) for x in X]
    saa = sum(j[0] * j[0] for j in jac)
    sab = sum(j[0] * j[1] for j in jac)
    sbb = sum(j[1] * j[1] for j in jac)
    det = saa * sbb - sab * sab
    s2 = RESIDUAL_SD * RESIDUAL_SD
    return [[s2 * sbb / det, -s2 * sab / det], [-s2 * sab / det, s2 * saa / det]]


def check_data():
    """The typed-in data must reproduce the certified residual sum of squares."""
    ss = sum((y - A * (1.0 - math.exp(B * x))) ** 2 for x, y in zip(X, Y))
    assert abs(ss - CERTIFIED_SS) < 1e-10, ss


def write(name, lines):
    with open(os.path.join(HERE, name), 'wb') as out:
        out.write(''.join(line + '\r\n' for line in lines).encode('ascii'))


def values(vals, per_line=5):
    return [' ' + '  '.join(repr(v) for v in vals[i:i + per_line])
            for i in range(0, len(vals), per_line)]


def main():
    check_data()
    m, p = len(X), 2
    cov = covariance()
    write('DADOS.DAD',
          ['Misra1a (NIST StRD): dental research monomolecular adsorption',
           ' Fit input', ' y = A*(1-exp(B*x))', '',
           ' %d' % m, ' 1', ' %d' % p,
           ' X', ' ----------'] + values(X) +
          [' uncertainty of x', ' ----------'] + values([0.0] * m) +
          [' Y', ' ----------'] + values(Y) +
          [' uncertainty of y', ' ----------'] + values(UY) +
          [' start values', ' ----------'] + values(START) +
          [' iterations', ' 100', '  0.1000E-09  convergence', ' options',
           ' 0', ' 0', ' 0', ' 0', ' 58'])
    write('SOAIS.DAD',
          [' %.10E  %.10E' % (A, B)] +
          [' %.10E  %.10E' % tuple(row) for row in cov] +
          [' %.10E' % RESIDUAL_SD])
    write('GRAFIC1.DAT', [' %s  %s' % (repr(x), repr(y)) for x, y in zip(X, Y)])
    write('GRAFIC2.DAT',
          [' %s  %s  %s' % (repr(x), repr(y), repr(u)) for x, y, u in zip(X, Y, UY)])
    write('iteste.npa', ['    1    0', '        y = A*(1-exp(B*x))'])
    write('results.txt',
          [' Fit results', ' Misra1a (NIST StRD), model 58: y = A*(1-exp(B*x))',
           ' residual standard deviation %.10E' % RESIDUAL_SD,
           ' standard errors %.10E  %.10E' % (math.sqrt(cov[0][0]), math.sqrt(cov[1][1])),
           ' parameters'] +
          [' %.10E' % v for v in (A, B)])
    print('standard errors:', math.sqrt(cov[0][0]), math.sqrt(cov[1][1]))


if __name__ == '__main__':
    main()
