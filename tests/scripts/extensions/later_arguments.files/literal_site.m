function y = literal_site(k, how)
y = accum_naive(2, forget_all(k, how), 3);
end
