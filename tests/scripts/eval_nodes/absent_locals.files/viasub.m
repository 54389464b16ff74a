function r = viasub(ks)
  % A local function called again and again, its local set in some calls only.
  r = [];
  for k = ks
    r(end + 1) = sub(k);
  end
end

function v = sub(k)
  if k > 1
    kept = k;
  end
  v = exist('kept', 'var');
end
