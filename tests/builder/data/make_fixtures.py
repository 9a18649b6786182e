#!/usr/bin/env python3
"""Writes the curve-builder fixtures: for each case its fit input DADOS.DAD, fit result
SOAIS.DAD, interval file INIFIM.D (and iteste.npa for a user formula) and, under expected/,
the five curve files and the marker as the builder must write them.

The expected files are computed here, independently of the C++ code: the same steps in plain
Python, single precision emulated with struct, the E and I edit descriptors written out by
hand with exact decimal rounding. Standard library only. Run it from anywhere:

    python3 tests/builder/data/make_fixtures.py
"""
import math
import os
import struct
from decimal import Decimal, ROUND_HALF_EVEN, getcontext

getcontext().prec = 2000  # exact decimal images of doubles, subnormals included

HERE = os.path.dirname(os.path.abspath(__file__))
NEAR_TIES = []


# ---- single precision and the number forms -------------------------------------------------

def f32(x):
    """x rounded to single precision (round to nearest even)."""
    return struct.unpack('<f', struct.pack('<f', x))[0]


def format_e(value, width, digits):
    """Fortran Ew.d: 0.ddddE+xx, '-.dddd' when the sign leaves no room for the zero, the
    exponent letter dropped for a three-digit exponent."""
    negative = math.copysign(1.0, value) < 0 and value != 0
    if value == 0:
        mantissa, exponent = '0' * digits, 0
    else:
        exact = Decimal(abs(value))
        exponent = exact.adjusted() + 1  # exact = 0.ddd... * 10**exponent
        scaled = exact.scaleb(digits - exponent)
        q = int(scaled.to_integral_value(rounding=ROUND_HALF_EVEN))
        # A value this close to a rounding tie could print differently after a last-bit
        # difference in a math function: such a fixture would be fragile.
        if abs(scaled - int(scaled) - Decimal('0.5')) < Decimal('1e-6'):
            NEAR_TIES.append(value)
        if q == 10 ** digits:
            q //= 10
            exponent += 1
        mantissa = str(q)
    sign = '+' if exponent >= 0 else '-'
    if abs(exponent) <= 99:
        exp_text = 'E' + sign + '%02d' % abs(exponent)
    else:
        exp_text = sign + '%03d' % abs(exponent)
    body = '.' + mantissa + exp_text
    body = ('-' + body) if negative else body
    if len(body) < width and not negative:
        body = '0' + body
    if len(body) > width:
        return '*' * width
    return body.rjust(width)


def format_i(value, width):
    text = '%d' % value
    return '*' * width if len(text) > width else text.rjust(width)


# ---- the models the fixtures use -------------------------------------------------------------

def power(u, v):
    """The run-time's power of two doubles (used by the band factor)."""
    if math.isnan(u) or math.isnan(v):
        return math.nan
    if u > 0:
        try:
            return math.pow(u, v)
        except OverflowError:
            return math.inf
    if u < 0:
        if v != math.floor(v):
            return math.nan
        r = math.pow(-u, v)
        return -r if v % 2 == 1 else r
    if v == 0:
        return 1.0
    return 0.0 if v > 0 else math.inf


def model_value(K, x, P, formula):
    A, B, C, D = P[0], P[1], P[2], P[3]
    if K == 0:
        return formula(x, P)
    if K == 2:
        return A * x
    if K == 6:
        return A * x + B
    if K == 14:
        return A * (x * x * x)
    if K == 58:
        return A * (1 - math.exp(B * x))
    if K == 62:
        return A * math.sin(B * x + C)
    raise ValueError('model %d is not needed by the fixtures' % K)


# ---- the builder, step by step ---------------------------------------------------------------

PI_SINGLE = f32(math.pi)
TINY = f32(1.0e-35)


def band_factor_t(n):
    q = f32(2.4918) - f32(2.8583) * power(float(n), f32(-0.3733))
    return f32(f32(1.7046) + 1.0 / (q * q))


def band_factor(n):
    return 2.0 if n > 30 else band_factor_t(n)


def zeroed(y):
    return 0.0 if abs(y) < TINY else y


def curve_line(x, y, i, comment):
    return format_e(x, 13, 7) + ' ' + format_e(y, 13, 7) + '  <-- ' + format_i(i, 3) + comment


def predict_line(x, y):
    return format_e(x, 11, 5) + ' ' + format_e(y, 11, 5)


def build(c):
    """The five curve files and the marker for one case, as lists of lines."""
    m, p, K = c['m'], c['p'], c['K']
    P = [0.0] * 10
    fitted = c.get('fitted')
    P[:p] = fitted if fitted is not None else c['start']
    M = c['matrix'] if fitted is not None else [[0.0] * p for _ in range(p)]
    s = f32(c['s']) if fitted is not None else 0.0
    xi, xf, N = c['interval']
    degree_model = c['degrees'] != 0 and (K == 0 or 59 <= K <= 73)
    formula = c.get('formula')

    def evaluate(X):
        return [model_value(K, x, P, formula) for x in X]

    def to_radians(X):
        return [x * PI_SINGLE / 180 for x in X] if degree_model else X

    def to_degrees(X):
        return [x * 180 / PI_SINGLE for x in X] if degree_model else X

    # Grid.
    X = [0.0] * N
    X[0], X[N - 1] = xi, xf
    X = to_radians(X) if degree_model else X
    first, last = X[0], X[N - 1]
    X[0], X[N - 1] = first, last
    d = f32((last - first) / (N - 1))
    for i in range(1, N - 1):
        X[i] = X[i - 1] + d

    # Curve.
    Y = evaluate(X)
    X = to_degrees(X)
    grafic3 = [curve_line(X[i], zeroed(Y[i]), i + 1, ' (X,Y)') for i in range(N)]

    # Derivatives.
    X = to_radians(X)
    g = []
    for j in range(p):
        delta = f32(abs(P[j]) * 5.0e-8) if abs(P[j]) > 5.0e-8 else f32(5.0e-8)
        base = evaluate(X)
        saved = P[j]
        P[j] = P[j] + delta
        Y = evaluate(X)
        P[j] = saved
        g.append([(Y[i] - base[i]) / delta for i in range(N)])

    # Band factor and half-widths.
    f = band_factor(m - p + 1)
    h, w = [], []
    for i in range(N):
        V = 0.0
        for a in range(p):
            for b in range(p):
                V = V + g[a][i] * g[b][i] * M[a][b]
        hi = f * math.sqrt(abs(V))
        h.append(hi)
        w.append(f32(math.sqrt((f * s) * (f * s) + hi * hi)))

    # The curve again, then the bands as a running value.
    Y = evaluate(X)
    X = to_degrees(X)
    sup, inf, psup, pinf = [], [], [], []
    for i in range(N):
        y = zeroed(Y[i] + h[i])
        sup.append(curve_line(X[i], y, i + 1, ' (X,Y+f*SIGMAY)'))
        y = zeroed(y - 2 * h[i])
        inf.append(curve_line(X[i], y, i + 1, ' (X,Y-f*SIGMAY)'))
        Y[i] = y + h[i]
    for i in range(N):
        y = Y[i] + w[i]
        psup.append(predict_line(X[i], y))
        y = y - 2 * w[i]
        pinf.append(predict_line(X[i], y))
    return {'GRAFIC3.DAT': grafic3, 'GRAF2SUP.DAT': sup, 'GRAF2INF.DAT': inf,
            'Predict_sup.dat': psup, 'Predict_inf.dat': pinf, 'AVS': [' 1']}


# ---- a small least-squares fit, so that the fit results are real ones ------------------------

def solve(A, b):
    n = len(b)
    M = [row[:] + [b[i]] for i, row in enumerate(A)]
    for col in range(n):
        piv = max(range(col, n), key=lambda r: abs(M[r][col]))
        M[col], M[piv] = M[piv], M[col]
        for r in range(n):
            if r != col:
                factor = M[r][col] / M[col][col]
                M[r] = [vr - factor * vc for vr, vc in zip(M[r], M[col])]
    return [M[i][n] / M[i][i] for i in range(n)]


def inverse(A):
    n = len(A)
    cols = [solve(A, [1.0 if i == j else 0.0 for i in range(n)]) for j in range(n)]
    return [[cols[j][i] for j in range(n)] for i in range(n)]


def fit(c):
    """Gauss-Newton from the start values; fills fitted values, covariance matrix and s."""
    K, p, formula = c['K'], c['p'], c.get('formula')
    xs = c['x']
    if c['degrees'] and (K == 0 or 59 <= K <= 73):
        xs = [x * math.pi / 180 for x in xs]
    ys = c['y']
    params = list(c['start'])

    def residuals_and_jacobian(q):
        P = q + [0.0] * (10 - p)
        r = [y - model_value(K, x, P, formula) for x, y in zip(xs, ys)]
        J = []
        for x in xs:
            row = []
            for j in range(p):
                step = 1e-7 * max(abs(q[j]), 1e-3)
                Pp = list(P)
                Pp[j] += step
                Pm = list(P)
                Pm[j] -= step
                row.append((model_value(K, x, Pp, formula) - model_value(K, x, Pm, formula))
                           / (2 * step))
            J.append(row)
        return r, J

    for _ in range(60):
        r, J = residuals_and_jacobian(params)
        JtJ = [[sum(J[i][a] * J[i][b] for i in range(len(xs))) for b in range(p)]
               for a in range(p)]
        Jtr = [sum(J[i][a] * r[i] for i in range(len(xs))) for a in range(p)]
        params = [v + dv for v, dv in zip(params, solve(JtJ, Jtr))]
    r, J = residuals_and_jacobian(params)
    JtJ = [[sum(J[i][a] * J[i][b] for i in range(len(xs))) for b in range(p)] for a in range(p)]
    s2 = sum(v * v for v in r) / (len(xs) - p)
    cov = [[s2 * v for v in row] for row in inverse(JtJ)]
    # Keep what the suite would write: values that read back exactly as written.
    c['fitted'] = [float('%.10E' % v) for v in params]
    c['matrix'] = [[float('%.10E' % v) for v in row] for row in cov]
    c['s'] = float('%.7E' % math.sqrt(s2))


# ---- the input files -------------------------------------------------------------------------

def number(v):
    return repr(float(v)) if isinstance(v, float) else str(v)


def values_line(vals, per_line=5):
    lines = []
    for i in range(0, len(vals), per_line):
        lines.append(' ' + '  '.join(number(v) for v in vals[i:i + per_line]))
    return lines


def dados(c):
    m, k = c['m'], c['k']
    comment = c.get('comments', False)
    tail = (lambda t: '   ' + t) if comment else (lambda t: '')
    lines = [c['title'], ' Fit input', ' written by the fitting program', '']
    lines.append(' %d' % m + tail('number of points'))
    lines.append(' %d' % k + tail('x columns'))
    lines.append(' %d' % c['p'] + tail('parameters'))
    for col in range(k):
        xs = c['x'] if col == 0 else [2 * v for v in c['x']]
        lines += [' X column %d' % (col + 1), ' ----------']
        lines += values_line(xs)
        lines += [' uncertainty of x', ' ----------']
        lines += values_line([0.0] * m)
    lines += [' Y', ' ----------'] + values_line(c['y'])
    lines += [' uncertainty of y', ' ----------'] + values_line([0.5] * m)
    lines += [' start values', ' ----------'] + values_line(c['start'])
    lines += [' iterations', ' 50' + tail('at most'), '  0.1000E-05  convergence',
              ' options']
    lines += [' 0', ' 1', ' %d' % c['degrees'] + tail('degrees flag'), ' 0',
              ' %d' % c['K'] + tail('model number')]
    if c['K'] in (11, 13):
        lines.append(' 1.0')
    elif c['K'] == 12:
        lines.append(' 1.0 2.0')
    return lines


def soais(c):
    if c.get('fitted') is None:
        return [' 1.0000000331813535E+32 ' + ' '.join(['0.0'] * (c['p'] - 1))]
    lines = [' ' + '  '.join(repr(v) for v in c['fitted'])]
    lines += [' ' + '  '.join(repr(v) for v in row) for row in c['matrix']]
    lines.append(' ' + repr(c['s']))
    return lines


def inifim(c):
    xi, xf, N = c['interval']
    return [' %s %s' % (number(xi), number(xf)), ' %d' % N]


def write_lines(path, lines, eol):
    with open(path, 'wb') as out:
        out.write(''.join(line + eol for line in lines).encode('ascii'))


def write_case(name, c):
    folder = os.path.join(HERE, name)
    if c.get('expected', True):
        os.makedirs(os.path.join(folder, 'expected'), exist_ok=True)
    else:
        os.makedirs(folder, exist_ok=True)
    eol = c.get('eol', '\n')
    if c.get('fit', True):
        fit(c)
    write_lines(os.path.join(folder, 'DADOS.DAD'), dados(c), eol)
    write_lines(os.path.join(folder, 'SOAIS.DAD'), soais(c), eol)
    write_lines(os.path.join(folder, 'INIFIM.D'), inifim(c), eol)
    if 'formula_line' in c:
        write_lines(os.path.join(folder, 'iteste.npa'), [' 1  0', c['formula_line']], eol)
    if c.get('expected', True):
        for file_name, lines in build(c).items():
            write_lines(os.path.join(folder, 'expected', file_name), lines, '\r\n')


# ---- the cases -------------------------------------------------------------------------------

NOISE = [0.012, -0.031, 0.024, -0.008, 0.017, -0.022, 0.029, -0.015, 0.006, -0.019,
         0.027, -0.011, 0.004, -0.026, 0.013, -0.003, 0.021, -0.017, 0.009, -0.028,
         0.016, -0.007, 0.025, -0.012, 0.002, -0.024, 0.018, -0.009, 0.011, -0.020,
         0.023, -0.005, 0.014, -0.016, 0.007]


def straight_line():
    xs = [1.0, 2.0, 3.0, 4.0, 5.0, 6.0]
    return dict(title='Straight line', m=6, k=1, p=2, K=6, degrees=0,
                x=xs, y=[2.1, 3.9, 6.2, 7.8, 10.1, 11.9], start=[1.0, 0.0],
                interval=(0.0, 2.0, 21))


def cubic_many_points():
    # One parameter and 35 points: n = 35 > 30, band factor 2. Two x columns (k = 2), CR LF
    # line ends and comments after the values.
    xs = [0.1 * (i + 1) for i in range(35)]
    xs = [float('%.1f' % v) for v in xs]
    ys = [float('%.4f' % (0.75 * x * x * x + e)) for x, e in zip(xs, NOISE)]
    return dict(title='Cubic through the origin, two x columns', m=35, k=2, p=1, K=14,
                degrees=0, x=xs, y=ys, start=[1.0], interval=(2.0, -1.0, 13),
                eol='\r\n', comments=True)


def sine_in_degrees():
    xs = [30.0 * i for i in range(12)]
    ys = [float('%.3f' % (2.5 * math.sin(math.radians(x) + 0.3) + e))
          for x, e in zip(xs, NOISE)]
    return dict(title='Sine, x in degrees', m=12, k=1, p=3, K=62, degrees=1,
                x=xs, y=ys, start=[2.0, 1.0, 0.0], interval=(0.0, 360.0, 25))


def user_formula(p):
    def formula(x, P):
        a, b, c = P[0], P[1], P[2]
        return a * math.exp(-b * x) + c

    xs = [0.5 * i for i in range(10)]
    ys = [float('%.3f' % (4.0 * math.exp(-0.7 * x) + 1.2 + e)) for x, e in zip(xs, NOISE)]
    c = dict(title='User formula', m=10, k=1, p=p, K=0, degrees=0,
             x=xs, y=ys, start=[3.0, 0.5, 1.0][:p], interval=(-0.5, 6.0, 14),
             formula=formula, formula_line='Y(x) =  A*EXP(-B*X)+C')
    if p == 2:
        # The fit that left two parameters: the formula's c reads as zero.
        c['fit'] = False
        c['fitted'] = [5.123456789, 0.4567890123]
        c['matrix'] = [[0.0123, -0.00045], [-0.00045, 0.000067]]
        c['s'] = 0.25
    return c


def no_fit():
    # No fit result: the start values, a zero matrix and scale. The slope is so small that
    # some curve values fall below the zeroing threshold.
    return dict(title='No fit', m=5, k=1, p=2, K=6, degrees=0,
                x=[1.0, 2.0, 3.0, 4.0, 5.0], y=[1.0, 2.0, 3.0, 4.0, 5.0],
                start=[1.5e-36, 0.0], interval=(-10.0, 10.0, 5), fit=False, fitted=None)


def negative_degrees_of_freedom():
    # One data point and three parameters: n = -1, the band factor is no number, and the
    # build ends in the square root of the prediction half-width. No expected files.
    return dict(title='Parabola through one point', m=1, k=1, p=3, K=36, degrees=0,
                x=[1.0], y=[2.0], start=[1.0, 0.5, 0.25], interval=(0.0, 1.0, 3),
                fit=False, fitted=None, expected=False)


CASES = {
    'straight_line': straight_line(),
    'cubic_many_points': cubic_many_points(),
    'sine_in_degrees': sine_in_degrees(),
    'user_formula': user_formula(3),
    'user_formula_two_parameters': user_formula(2),
    'no_fit': no_fit(),
    'negative_degrees_of_freedom': negative_degrees_of_freedom(),
}


def main():
    for name, case in CASES.items():
        write_case(name, case)
        for value in NEAR_TIES:
            print('warning: %s prints a value next to a rounding tie: %r' % (name, value))
        NEAR_TIES.clear()
    # The band factor table of the tests.
    for n in (0, 1, 2, 3, 4, 5, 10, 20, 29, 30, 31):
        print('n = %2d  t = %s  f = %s' % (n, repr(band_factor_t(n)), repr(band_factor(n))))


if __name__ == '__main__':
    main()
