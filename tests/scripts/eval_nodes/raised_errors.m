% error() in each place a statement or expression can hold it: the catch part gets its text, the
% statement after the call never runs, and nothing else changes.
g = Gauge(1);
d = Deep(1);
attempt('method by dot', @() g.step(5));
attempt('method by call', @() step(g, 5));
attempt('method in a method', @() g.twice(2));
attempt('superclass method', @() d.step(5));
attempt('constructor', @() Gauge(-1));
attempt('get method', @() Gauge(7).Half);
attempt('operator method', @() g + g);
attempt('static method', @() Gauge.make(3));
attempt('function', @() raise_in(1));
attempt('right side', @() raise_in(2));
attempt('list element', @() raise_in(3));
attempt('condition', @() raise_in(4));
attempt('empty double', @() raise_in(5));
attempt('handle to error', @() raise_in(6));
attempt('builtin, assigned', @() raise_in(7));
attempt('builtin, shown', @() raise_in(8));
attempt('builtin in cellfun', @() raise_in(9));
attempt('anonymous', @() error('top level'));
attempt('number', @() error(5));
attempt('cell', @() error({'cell'}));
attempt('two inputs', @() error('x', 2));
attempt('string', @() error("string text"));
attempt('escapes kept', @() error('line one\nline two'));
attempt('newline', @() error(sprintf('with\nnewline')));
attempt('cellfun', @() cellfun(@(v) error(sprintf('in cellfun %d', v)), {4}));
attempt('feval handle', @() feval(@error, 'by feval'));
attempt('cellfun of error', @() cellfun(@error, {'first', 'second'}));
attempt('feval name', @() feval('error', 'by name'));
attempt('empty text', @() g.quiet());
attempt('eval', @() eval('error(''in eval'')'));
% A handle's change made before the error stays.
h = Tally;
attempt('handle method', @() h.bump());
attempt('handle method again', @() h.bump());
fprintf('count %d\n', h.Count);
% Stores and outputs.
try
  g.Level = 200;
catch e
  fprintf('set method [%s], level %g\n', e, g.Level);
end
try
  x = error('assigned');
catch e
  fprintf('assigned [%s], x exists %d\n', e, exist('x', 'var'));
end
try
  [a, b] = error('two outputs');
catch e
  fprintf('two outputs [%s]\n', e);
end
% Statement forms inside try: the part after the error is skipped, a catch without a name runs,
% an error in the catch part reaches the outer try, a shown statement shows nothing.
ans = 'kept';
try
  error('first')
  disp('not reached');
catch
  disp('caught without a name');
end
disp(ans);
try
  try
    error('inner');
  catch e
    error(['again: ' e]);
  end
catch e
  disp(e);
end
try
  error boom
catch e
  disp(['command form: ' e]);
end
for k = 1:3
  try
    if k == 2, error(sprintf('pass %d', k)); end
    fprintf('pass %d ran\n', k);
  catch e
    fprintf('caught %s\n', e);
    continue
  end
end
% Many raised and caught in a row leave the next statements as they were.
n = 0;
for k = 1:500
  try
    g.step(k);
    n = n + 1;
  catch e
  end
end
fprintf('%d passes without an error, last [%s], level %g\n', n, e, g.Level);
r = g.step(1)
