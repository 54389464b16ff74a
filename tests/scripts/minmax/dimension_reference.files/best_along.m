function [m, at, lin] = best_along(X, dim, kind, nanflag, method)
% The first element of each slice of X along dim that no later element of the slice beats, by
% the rules of max (kind 1) and min (kind -1), one position of the slices at a time: a NaN loses
% to every number, or with 'includenan' the first NaN wins; 'abs' compares magnitudes; complex
% values compare magnitudes then angles ('auto'), magnitudes then the angles' sizes ('abs'), or
% real then imaginary parts ('real'). at: the position along dim, lin: the linear index into X.
  d = size(X);
  order = [dim, setdiff(1:ndims(X), dim)];
  len = d(dim);
  S = reshape(permute(X, order), len, []);
  I = reshape(permute(reshape(1:numel(X), d), order), len, []);
  incl = strcmp(nanflag, 'includenan');
  cplx = ~isreal(X);
  if cplx && strcmp(method, 'real')
    K1 = real(S);
    K2 = imag(S);
    N = isnan(K1) | isnan(K2);
  elseif cplx
    K1 = abs(S);
    K2 = atan2(imag(S), real(S));
    if strcmp(method, 'abs')
      K2 = abs(K2);
    end
    N = isnan(K1);
  elseif strcmp(method, 'abs')
    K1 = abs(double(S));
    K2 = zeros(size(S));
    N = isnan(K1);
  else
    K1 = S;
    K2 = zeros(size(S));
    N = isnan(K1);
  end
  pos = ones(1, size(S, 2));
  b1 = K1(1, :);
  b2 = K2(1, :);
  bn = N(1, :);
  for j = 2:len
    c1 = K1(j, :);
    c2 = K2(j, :);
    cn = N(j, :);
    nums = ~cn & ~bn;
    t = (nums & beats(kind, c1, b1)) | (nums & c1 == b1 & beats(kind, c2, b2)) | ...
        (incl & cn & ~bn) | (~incl & bn & ~cn);
    b1(t) = c1(t);
    b2(t) = c2(t);
    bn(t) = cn(t);
    pos(t) = j;
  end
  r = d;
  r(dim) = 1;
  cols = 0:size(S, 2) - 1;
  m = ipermute(reshape(S(pos + cols * len), [1 r(order(2:end))]), order);
  at = ipermute(reshape(pos, [1 r(order(2:end))]), order);
  lin = ipermute(reshape(I(pos + cols * len), [1 r(order(2:end))]), order);
end

function t = beats(kind, c, r)
  if kind > 0
    t = c > r;
  else
    t = c < r;
  end
end
