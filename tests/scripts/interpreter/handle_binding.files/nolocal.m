function c = nolocal()
c = localfunctions;
end
