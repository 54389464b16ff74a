function r = withlocal(x)
    h = Noisy();
    r = x;
end
