// valmor cashflow against a peer nobody here wrote: the spreadsheet functions of the npm
// package @formulajs/formulajs. For a table of random flows, periodic and dated, the net
// present values must agree to the cent and the rates of return (irr, mirr, xirr) to 1e-9.
// The peer's rate is one found by its iteration, so where valmor finds several it must be
// one of them. Usage: node cashflow_peer.js VALMOR PEER_DIR (where
// node_modules holds the package)
'use strict';
const { spawnSync } = require('child_process');
const peer = require(require.resolve('@formulajs/formulajs', { paths: [process.argv[3]] }));
const valmor = process.argv[2];

let seed = 20261213;
function random() {  // a fixed sequence: the same table every run
  seed = (seed * 1103515245 + 12345) % 2147483648;
  return seed / 2147483648;
}
const cents = (x) => Math.round(x * 100) / 100;

let passed = 0, failed = 0;
function check(ok, what, detail) {
  if (ok) { passed++; return; }
  failed++;
  console.log('FAIL - ' + what + (detail ? '\n  ' + detail : ''));
}

function run(args, input) {
  const r = spawnSync(valmor, ['cashflow', ...args, '--format', 'json'], { input: input || '' });
  if (r.status !== 0) return { status: r.status, err: String(r.stderr) };
  return { status: 0, json: JSON.parse(String(r.stdout)) };
}

function closeRate(ours, theirs) {
  return Math.abs(ours - theirs) <= 1e-9 * Math.max(1, Math.abs(theirs));
}

// Half the tables pay in only first; the others now and then later too.
function randomFlows(n) {
  const flows = [-cents(1000 + random() * 99000)];
  const later = random() < 0.5 ? 0.15 : 0;
  for (let i = 1; i < n; i++) {
    const amount = cents(random() * 30000 * (random() < later ? -0.5 : 1));
    flows.push(amount);
  }
  return flows;
}

function periodicCase(k) {
  const flows = randomFlows(2 + Math.floor(random() * 28));
  const rate = Math.round(random() * 2000) / 100;  // percent with 2 decimals
  const fin = Math.round(random() * 1500) / 100, re = Math.round(random() * 1500) / 100;
  const args = ['--flows', flows.join(','), '--rate', String(rate), '--finance-rate', String(fin),
                '--reinvest-rate', String(re)];
  const out = run(args);
  const theirIrr = peer.IRR(flows, 0.1);
  const label = 'periodic case ' + k + ' [' + flows.join(',') + ']';
  if (out.status !== 0) {
    check(typeof theirIrr !== 'number' || !isFinite(theirIrr), label + ': valmor finds no rate',
          out.err + ' peer ' + theirIrr);
    return;
  }
  const res = out.json.results;
  const theirNpv = peer.NPV(rate / 100, ...flows.slice(1)) + flows[0];
  check(Math.abs(res.npv - theirNpv) <= 0.005 + 1e-9 * Math.abs(theirNpv), label + ': npv',
        res.npv + ' vs ' + theirNpv);
  const ours = (res.rates || [res.irr]).map((x) => x / 100);
  if (typeof theirIrr === 'number' && isFinite(theirIrr))
    check(ours.some((x) => closeRate(x, theirIrr)), label + ': irr', ours + ' vs ' + theirIrr);
  // The peer's MIRR lists the payments and the incomes apart, each from period 1, and so
  // moves flows to other periods unless one payment comes first and incomes after it: it
  // is compared on such tables only.
  const peerKeepsPeriods = flows.slice(1).every((a) => a >= 0);
  const theirMirr = peer.MIRR(flows, fin / 100, re / 100);
  if (peerKeepsPeriods && typeof theirMirr === 'number' && isFinite(theirMirr))
    check(closeRate(res.mirr / 100, theirMirr), label + ': mirr', res.mirr + ' vs ' + theirMirr);
}

function isoDate(day) {
  return new Date(Date.UTC(1990, 0, 1) + day * 86400000).toISOString().slice(0, 10);
}

function datedCase(k) {
  const flows = randomFlows(2 + Math.floor(random() * 40));
  let day = Math.floor(random() * 5000);
  const dates = flows.map(() => isoDate(day += Math.floor(random() * 200)));
  const rate = Math.round(random() * 2000) / 100;
  // The lines shuffled: valmor sorts them by date.
  const lines = flows.map((a, i) => dates[i] + ',' + a.toFixed(2));
  for (let i = lines.length - 1; i > 0; i--) {
    const j = Math.floor(random() * (i + 1));
    [lines[i], lines[j]] = [lines[j], lines[i]];
  }
  const out = run(['--file', '-', '--rate', String(rate)], 'Date,Amount\n' + lines.join('\n') + '\n');
  const label = 'dated case ' + k;
  const theirXirr = peer.XIRR(flows, dates, 0.1);
  if (out.status !== 0) {
    check(typeof theirXirr !== 'number' || !isFinite(theirXirr), label + ': valmor finds no rate',
          out.err + ' peer ' + theirXirr);
    return;
  }
  const res = out.json.results;
  const theirXnpv = peer.XNPV(rate / 100, flows, dates);
  check(Math.abs(res.xnpv - theirXnpv) <= 0.005 + 1e-9 * Math.abs(theirXnpv), label + ': xnpv',
        res.xnpv + ' vs ' + theirXnpv);
  const ours = (res.rates || [res.xirr]).map((x) => x / 100);
  if (typeof theirXirr === 'number' && isFinite(theirXirr))
    check(ours.some((x) => closeRate(x, theirXirr)), label + ': xirr', ours + ' vs ' + theirXirr);
}

for (let k = 1; k <= 150; k++) periodicCase(k);
for (let k = 1; k <= 150; k++) datedCase(k);
console.log((failed ? 'FAIL' : 'ok') + ' - the peer agrees on npv, irr, mirr, xnpv and xirr');
console.log(passed + ' passed, ' + failed + ' failed');
process.exit(failed ? 1 : 0);
