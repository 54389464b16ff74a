function r = naive_moving(op, x, kb, kf, endpoints, omit, w)
% The moving statistic op of the row x written out one window at a time: kb elements before and
% kf after each one, endpoints 'shrink', 'discard' or 'fill', omit true to leave NaN out, w the
% weight of var and std. Sums run element by element from the window's first to its last.
  n = numel(x);
  extreme = any(strcmp(op, {'max', 'min'}));
  if isinteger(x) && any(strcmp(op, {'sum', 'prod', 'mean'}))
    x = double(x);
  end
  if any(strcmp(op, {'var', 'std'}))
    r = zeros(1, 0, class(real(x)));
  else
    r = zeros(1, 0, class(x));
  end
  for p = 1:n
    lo = p - kb;
    hi = p + kf;
    outside = lo < 1 || hi > n;
    if outside && strcmp(endpoints, 'discard')
      continue
    end
    v = x(max(lo, 1):min(hi, n));
    missing = isnan(v);
    if isfloat(x) && ~omit && ((outside && strcmp(endpoints, 'fill') && ~extreme) || any(missing))
      r(end + 1) = NaN;
      continue
    end
    v = v(~missing);
    if isempty(v)
      if strcmp(op, 'sum')
        r(end + 1) = 0;
      elseif strcmp(op, 'prod')
        r(end + 1) = 1;
      elseif extreme && outside && strcmp(endpoints, 'fill')
        r(end + 1) = beyond(op, x);
      else
        r(end + 1) = NaN;
      end
      continue
    end
    r(end + 1) = window_value(op, v, w);
  end
end

function y = beyond(op, x)
  if ~isreal(x) && strcmp(op, 'max')
    y = complex(0, 0);
  elseif ~isreal(x)
    y = complex(Inf, 0);
  elseif strcmp(op, 'max')
    y = -Inf;
  else
    y = Inf;
  end
end

function y = window_value(op, v, w)
  switch op
    case 'sum'
      y = zeros(1, 1, class(v));
      for k = 1:numel(v)
        y = y + v(k);
      end
    case 'prod'
      y = ones(1, 1, class(v));
      for k = 1:numel(v)
        y = v(k) * y;
      end
    case 'mean'
      y = window_mean(v);
    case {'var', 'std'}
      m = window_mean(v);
      s = zeros(1, 1, class(real(v)));
      for k = 1:numel(v)
        h = abs(v(k) - m);
        s = s + h * h;
      end
      d = (numel(v) - 1) + w;
      if d ~= 0
        s = s / d;
      end
      y = s;
      if strcmp(op, 'std')
        y = sqrt(s);
      end
    case {'max', 'min'}
      y = v(1);
      for k = 2:numel(v)
        if beats(op, v(k), y)
          y = v(k);
        end
      end
    case 'median'
      y = middle(sort(v));
    case 'mad'
      c = middle(sort(v));
      d = sort(abs(double(v) - double(c)));
      if isinteger(v)
        y = cast(middle(d, true), class(v));
      else
        y = middle(cast(d, class(v)));
      end
  end
end

function m = window_mean(v)
  s = zeros(1, 1, class(v));
  for k = 1:numel(v)
    s = s + v(k);
  end
  if isa(v, 'single')
    m = single(double(s) / numel(v));
  else
    m = s / numel(v);
  end
end

function t = beats(op, a, b)
  if isreal(a) && isreal(b)
    key_a = a;
    key_b = b;
  elseif abs(a) ~= abs(b)
    key_a = abs(a);
    key_b = abs(b);
  else
    key_a = angle(a);
    key_b = angle(b);
  end
  if strcmp(op, 'max')
    t = key_a > key_b;
  else
    t = key_a < key_b;
  end
end

function y = middle(s, rounded)
% The middle of the sorted s; integers (and rounded doubles) halve their exact sum away from zero.
  c = numel(s);
  h = floor(c / 2);
  if mod(c, 2) == 1
    y = s(h + 1);
  elseif isinteger(s) || (nargin > 1 && rounded)
    y = cast(round((double(s(h)) + double(s(h + 1))) / 2), class(s));
  else
    y = (s(h) + s(h + 1)) / 2;
  end
end
